/*
 * Drives a boss that traces the player for _attackInterval, then attacks until the SkillEnd event,
 * and so on in turn. Meanwhile one repeating task leaves poison where it stands every 0.6 s, and
 * another checks the mask every second. _gasMaskHp links the parts: Tick wears it down while
 * _barrierPowered is set, the damage hook tests it on each hit, and the gauge shows it. Clear
 * destroys the poison collected in _poisons.
 */
#include "ai/bosses/NoxBossAI.h"

#include "battle/Scene_Game.h"
#include "core/assets/SimpleAssetDB.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/templates/Templates.h"
#include "screens/hud/Gauge.h"
#include "units/EnemyUnit.h"
#include "units/damage/BuffManager.h"
#include "units/equipment/BaseEquipment.h"

namespace df {
namespace {

constexpr char kMaskBuff[] = "NoxMask";
constexpr float kTrailPeriod = 0.6f;
constexpr float kCheckPeriod = 1;
constexpr int kMaskWearPerCheck = 7;
constexpr float kSelfPoisonShare = 0.01f;
constexpr float kTrailDepth = -20;
constexpr float kCloudDepth = 99.99f;

/// The second and third flask of an attack go wide, one to each side.
constexpr int kThrowSides[] = {0, 1, -1};
constexpr int kLeastWideAngle = 30, kMostWideAngle = 60;

void ShowMaskIcon(bool whole) {
  Scene_Game::Instance->noxMaskLiveIcon->SetActive(whole);
  Scene_Game::Instance->noxMaskDeadIcon->SetActive(!whole);
}

}  // namespace

NoxBossAI::NoxBossAI(EnemyUnit& unit)
    : BossAI(unit), _attackInterval(row().GetValueFloat("AttackInterval", 5)) {}

void NoxBossAI::Begin() {
  BossAI::Begin();
  Hunt();
  me->SetRotateTorso(false);
  Do(State::Trace, _attackInterval);
  Repeat("NoxPoison", kTrailPeriod, WhileFighting([this] { CreatePoison(); }));
  Repeat("NoxCheck", kCheckPeriod, WhileFighting([this] { Tick(); }));
  me->SetArrowCompleteCallback(
      WhileFighting([this](Vec3 point, const std::string&) { OnArrowComplete(point); }));
  skillId = 1;
  PutMaskOn();
}

void NoxBossAI::PutMaskOn() {
  me->buffManager->AddBuff(kMaskBuff, BaseEquipment::FromValues({{"BuffTime", "-1"}, {"DefPer", "70"}}), me);
  // The hook stays installed and tests the mask at each hit, so nothing has to be swapped when the
  // mask goes. From then on a hit of 40 becomes a critical 80.
  me->SetDamagedPostProcess(Owned([this](DamageInfo hit) {
    if (hasShield()) return hit;
    hit.value *= 2;
    hit.critical = true;
    return hit;
  }));
  ShowMaskIcon(true);
  Gauge& gauge = *Scene_Game::Instance->noxMaskGauge;
  gauge.Set(kFullMask, kFullMask, true);
  gauge.SetValueCallback(Owned([](int shown) {
    // Follows the value that the gauge shows, not _gasMaskHp itself, so the icon changes when the
    // bar reads empty.
    if (shown == 0) ShowMaskIcon(false);
  }));
}

void NoxBossAI::HandleEvent(const std::string& eventName) {
  if (eventName == "SkillEnd") EndAction();
  if (eventName != "ShootSkill") return;
  // The first flask goes straight, the second turns by 30 to 60 and the third by as much to the
  // other side. Any further one goes straight again.
  const int side = _flag < std::ssize(kThrowSides) ? kThrowSides[_flag] : 0;
  ++_flag;
  FlipToTarget();
  me->SetDirectionTo(true, Vec2(0));
  me->ShootSkill(static_cast<float>(side * Random::Range(kLeastWideAngle, kMostWideAngle)), true);
}

void NoxBossAI::OnActionStart(AIAction action) {
  if (action.state == State::Idle) me->Idle();
  if (action.state != State::Attack) return;
  _flag = 0;
  StandAndAnimate(0);
}

void NoxBossAI::OnAction(AIAction action) {
  if (action.state == State::Trace) me->MoveTo(me->target->pos());
}

void NoxBossAI::OnActionEnd(AIAction action) {
  if (action.state == State::Trace) Do(State::Attack, kOpenEnded);
  if (action.state == State::Attack) Do(State::Trace, _attackInterval);
}

void NoxBossAI::CreatePoison() {
  Leave("Poison", Vec3(Vec2(me->pos()), kTrailDepth), "24_PoisonDrone");
}

void NoxBossAI::OnArrowComplete(Vec2 point) {
  Leave("PoisonCloud", Vec3(point, kCloudDepth), "45_Flask_Enemy");
}

void NoxBossAI::Leave(const char* templateName, const Vec3& position, const char* sound) {
  const Node* source = SimpleAssetDB::GetTemplate(templateName);
  if (!source) return Log::Error("Nox needs the template \"{}\"", templateName);
  // Drops handles whose nodes are gone, so the list doesn't keep growing with each new puddle.
  std::erase(_poisons, nullptr);
  _poisons.emplace_back(&Instantiate(source, Scene_Game::Instance->gameTransform, position))->SetActive(true);
  Audio::Play(sound);
}

void NoxBossAI::Tick() {
  if (!hasShield()) {
    // One percent of the row's hp each second, doubled while the barrier is powered: with 5000 hp
    // that is 50 or 100.
    const int damage =
        RoundToInt(static_cast<float>(row().hp) * kSelfPoisonShare * (_barrierPowered ? 2.f : 1.f));
    me->Damaged({.value = damage, .critical = true, .selfPoison = true}, me);
  } else if (_barrierPowered) {
    // A full mask lasts 15 powered checks: 14 leave 100 - 98 = 2, and the next is held at 0.
    // Self-poisoning waits for the following check, since this one has already taken the other
    // branch.
    _gasMaskHp = std::max(_gasMaskHp - kMaskWearPerCheck, 0);
    Scene_Game::Instance->noxMaskGauge->SetValue(_gasMaskHp);
    if (!hasShield()) me->buffManager->Remove(kMaskBuff);
  }
}

void NoxBossAI::HandleDie() {
  BossAI::HandleDie();
  PlaceCharacter(me->pos());
}

void NoxBossAI::Clear() {
  BossAI::Clear();
  for (Node* poison : std::exchange(_poisons, {})) {
    if (poison) poison->Destroy();
  }
}

}  // namespace df
