/*
 * Runs a boss that alternates two seconds of idling with two of attack, and rotates through shots,
 * rocks and a slam. When an attack starts, Telegraph picks the target points or the half of the
 * floor and marks them; 0.3 s later Strike hits what was picked, so the two share _attackFlag,
 * _targetPositions and _targetGround. Strike also moves _attackFlag on, so the next Telegraph
 * announces the next attack.
 */
#include "ai/bosses/GolemBossAI.h"

#include "battle/Scene_Game.h"
#include "battle/SkillUnit.h"
#include "core/Constants.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/timers/WorkTimer.h"
#include "core/utility/Conversions.h"
#include "engine/base/Random.h"
#include "units/EnemyUnit.h"
#include "units/field/WarningArea.h"

namespace df {
namespace {

constexpr float kActionTime = 2;
constexpr float kWarningTime = 1;
constexpr float kStrikeDelay = 0.3f;

// The attacks as the unit row numbers them.
constexpr int kShots = 2, kRocks = 3, kSlam = 4;

constexpr glm::ivec2 kFieldMin{-235, -125}, kFieldMax{75, 65};
constexpr Vec2 kPointSize{125, 65};
// Taken around their centers, the bands cover y from -35 to 95 and from -165 to -35, so they meet
// without overlapping.
constexpr Vec2 kTopBand{0, 30}, kBottomBand{0, -100}, kBandSize{500, 130};
constexpr float kSlowTime = 3;
constexpr int kSummonSpread = 100;
constexpr int kDefaultSummon = 10201, kDefaultSummonCount = 2;

void Warn(Vec2 point, Vec2 size, const Sprite* shape = nullptr) {
  Scene_Game::Instance->MakeWarningArea()->ShowPosition(point, size.x, size.y, kWarningTime, shape);
}

SkillUnit& SpawnHazard(std::string_view name, Vec2 point, EnemyUnit* attacker) {
  return Scene_Game::Instance->SpawnSkillUnit(name, point).SetTeam(Constants::Team::Enemy).From(attacker);
}

}  // namespace

void GolemBossAI::Begin() {
  Do(State::Idle, kActionTime);
}

void GolemBossAI::HandleEvent(const std::string& eventName) {
  if (eventName == "ShootSkill" && me->live) Strike();
  if (eventName == "SkillEnd") EndAction();
}

void GolemBossAI::OnActionStart(AIAction action) {
  if (action.state == State::Idle) return me->Idle();
  // Without a target no mark is made and no strike is scheduled, and the action simply runs out
  // its time.
  if (!me->target) return;
  Telegraph();
  WorkTimer::DoRoutine(kStrikeDelay, WhileFighting([this] { Strike(); }));
}

void GolemBossAI::OnActionEnd(AIAction action) {
  Do(action.state == State::Idle ? State::Attack : State::Idle, kActionTime);
}

void GolemBossAI::Telegraph() {
  if (_attackFlag == Attack::Slam) {
    _targetGround = Random::Range(0, 2) == 0 ? TargetGround::Top : TargetGround::Bottom;
    return Warn(BandCenter(), kBandSize, SimpleAssetDB::GetSprite("Warning_Box"));
  }
  const int count = row().GetValueInt(Key("ArrowCount", _attackFlag == Attack::Shots ? kShots : kRocks), -1);
  _targetPositions = {me->target->pos()};
  // The player's position comes first; a count of 3 adds two random points. ssize is signed, so
  // the fallback of -1 ends the loop at once, where an unsigned comparison would turn it into a
  // huge count.
  while (std::ssize(_targetPositions) < count) {
    _targetPositions.push_back(
        {Random::Range(kFieldMin.x, kFieldMax.x), Random::Range(kFieldMin.y, kFieldMax.y)});
  }
  for (const Vec2& point : _targetPositions) Warn(point, kPointSize);
}

void GolemBossAI::Strike() {
  FlipToTarget();
  switch (_attackFlag) {
    case Attack::Shots:
      _attackFlag = Attack::Rocks;
      return ShootAtPoints();
    case Attack::Rocks:
      _attackFlag = Attack::Slam;
      for (const Vec2& point : PointsFor(kRocks)) SpawnHazard("FallingRock", point, me);
      return;
    case Attack::Slam:
      _attackFlag = Attack::Shots;
      return Slam();
  }
}

std::span<const Vec2> GolemBossAI::PointsFor(int attack) const {
  // Negative counts become 0 before the unsigned comparison, and the span is cut to the points on
  // hand: 5 wanted of 3 gives 3. It views _targetPositions, so the next Telegraph invalidates it.
  const int wanted = std::max(row().GetValueInt(Key("ArrowCount", attack), -1), 0);
  return std::span(_targetPositions).first(std::min<std::size_t>(wanted, _targetPositions.size()));
}

void GolemBossAI::ShootAtPoints() {
  LoadShotKind(kShots);
  me->arrowType = Utility::ToEnum(row().GetValueText(Key("ArrowType", kShots), ""), Arrow::Type{});
  me->arrowOffsetY = row().GetValueFloat(Key("ArrowOffsetY", kShots), -1);
  for (const Vec2& point : PointsFor(kShots)) {
    me->SetDirectionTo(false, point);
    me->ShootSkill(0, true);
  }
}

void GolemBossAI::Slam() {
  Scene_Game& hub = *Scene_Game::Instance;
  const Vec2 band = BandCenter();
  hub.MakeSlowArea("LargeSlowArea", band, kSlowTime);
  SkillUnit& hand = SpawnHazard("GolemHandSkill", band, me);
  hand.ShootSkill();
  hand.DestroySelf();

  const int summon = row().GetValueInt(Key("SpawnUnit", kSlam), kDefaultSummon);
  // With the bottom band, summons appear at y -100 and x within 100 of 0. A count of 0 or less
  // spawns none.
  for (int left = row().GetValueInt(Key("SpawnCount", kSlam), kDefaultSummonCount); left > 0; --left) {
    hub.SpawnEnemy(summon, Vec3(band + Vec2(Random::Range(-kSummonSpread, kSummonSpread), 0), 0), 0);
  }
}

Vec2 GolemBossAI::BandCenter() const {
  return _targetGround == TargetGround::Top ? kTopBand : kBottomBand;
}

}  // namespace df
