/*
 * Turns the behaviour type of an enemy into a running behaviour object. GetAI looks the type up in
 * a constant table of types and maker functions, calls the maker and then begins the new
 * behaviour. The caller owns the result.
 */
#include "ai/AIFactory.h"

#include "ai/bosses/AegisBossAI.h"
#include "ai/bosses/AtlasBossAI.h"
#include "ai/bosses/CaptainBossAI.h"
#include "ai/bosses/DrSnakeBossAI.h"
#include "ai/bosses/ECMBossAI.h"
#include "ai/bosses/EveBossAI.h"
#include "ai/bosses/GolemBossAI.h"
#include "ai/bosses/NoxBossAI.h"
#include "ai/bosses/RabbitBossAI.h"
#include "ai/ordinary/FollowMoveAI.h"
#include "ai/ordinary/InfestedAI.h"
#include "ai/ordinary/IntervalAttackAI.h"
#include "ai/ordinary/KeepRushAI.h"
#include "ai/ordinary/PylonAI.h"
#include "ai/ordinary/RandomMoveAI.h"
#include "ai/ordinary/ShortRushAI.h"
#include "ai/ordinary/TankerAI.h"

namespace df {
namespace {

// Wraps each constructor in a plain function of one signature, so that the table can hold them all
// as pointers.
template <class Behaviour>
std::unique_ptr<BaseAI> Make(EnemyUnit& me) {
  return std::make_unique<Behaviour>(me);
}

struct Maker {
  AIType type;
  std::unique_ptr<BaseAI> (*make)(EnemyUnit&);
};

// A behaviour can only be made if it has a row here; a type without one yields null and no error.
constexpr Maker kMakers[] = {
    {AIType::RandomMoveAI, Make<RandomMoveAI>},   {AIType::IntervalAttackAI, Make<IntervalAttackAI>},
    {AIType::FollowMoveAI, Make<FollowMoveAI>},   {AIType::ShortRushAI, Make<ShortRushAI>},
    {AIType::KeepRushAI, Make<KeepRushAI>},       {AIType::AssassinAI, Make<AssassinAI>},
    {AIType::InfestedAI, Make<InfestedAI>},       {AIType::TankerAI, Make<TankerAI>},
    {AIType::PoisonDroneAI, Make<PoisonDroneAI>}, {AIType::PylonAI, Make<PylonAI>},
    {AIType::ECMBossAI, Make<ECMBossAI>},         {AIType::EveBossAI, Make<EveBossAI>},
    {AIType::RabbitBossAI, Make<RabbitBossAI>},   {AIType::GolemBossAI, Make<GolemBossAI>},
    {AIType::NoxBossAI, Make<NoxBossAI>},         {AIType::DrSnakeBossAI, Make<DrSnakeBossAI>},
    {AIType::AegisBossAI, Make<AegisBossAI>},     {AIType::CaptainBossAI, Make<CaptainBossAI>},
    {AIType::AtlasBossAI, Make<AtlasBossAI>},
};

}  // namespace

std::unique_ptr<BaseAI> AIFactory::GetAI(EnemyUnit& me, Type type) {
  const auto* maker = std::ranges::find(kMakers, type, &Maker::type);
  if (maker == std::end(kMakers)) return nullptr;
  auto behaviour = maker->make(me);
  // Called on the finished object, because a virtual call from the base constructor would not
  // reach the subclass's override.
  behaviour->Begin();
  return behaviour;
}

}  // namespace df
