/*
 * Launches an enemy's shots, either as a timed volley or singly at a given point. Both ways settle
 * the launch position, get an arrow from MakeArrow, aim it by `arrowType` and hand it to Fire,
 * which also shows the flash. They share the aim point `_directionTo`, so a call made while a
 * volley is running can change where its remaining arrows go.
 */
#include "ai/BaseAI.h"
#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "core/Constants.h"
#include "engine/scene/Node.h"
#include "units/EnemyUnit.h"
#include "units/UnitController.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

constexpr float kDefaultArrowInterval = 0.05f;
constexpr float kFlashInFront = 2;

}  // namespace

int EnemyUnit::GetAtk() const {
  const int* skillAtk = ai ? resUnit->skillAtks.Find(ai->skillId) : nullptr;
  const int attack = skillAtk ? *skillAtk : resUnit->atk;
  const float bonus = static_cast<float>(buffManager->GetSum("AtkPer")) / 100;
  // An attack of 40 with a bonus of 25 percent gives 50. A sum of zero or less leaves the attack
  // as it is, so this buff cannot weaken it.
  return bonus > 0 ? RoundToInt((1 + bonus) * static_cast<float>(attack)) : attack;
}

DamageInfo EnemyUnit::GetDamage(GameUnit* /*victim*/, float ratio) {
  const int attack = GetAtk();
  // The miss depends on the attack before scaling: 3 at a ratio of 0.2 rounds down to 0 but is no
  // miss.
  return {
      .value = FloorToInt(static_cast<float>(attack) * ratio), .miss = attack == 0, .objectValue = objectAtk};
}

void EnemyUnit::SetDirectionTo(bool toTarget, Vec2 point) {
  // When set, each volley replaces the point with the target's position as it starts; when clear,
  // the given point stands.
  _directionToTarget = toTarget;
  _directionTo = point;
}

void EnemyUnit::ShootSkill(float angleOffset, bool directionToTarget, DamageInfo record, Vec3 shootPos) {
  StartRoutine(ShootSkillRoutine(angleOffset, directionToTarget, std::move(record), shootPos));
}

Routine EnemyUnit::ShootSkillRoutine(float angleOffset, bool directionToTarget, DamageInfo record,
                                     Vec3 shootPos) {
  if (!target) co_return;
  shootPos = ResolveShootPosition(shootPos);
  // Read once, before the first arrow, so the later arrows of the volley do not follow a target
  // that moves on.
  if (_directionToTarget) _directionTo = target->GetTargetPos();
  const Seconds interval{resUnit->GetValueFloat("ArrowInterval", kDefaultArrowInterval)};

  // The count is of extra shots: 2 gives three arrows, with a wait before the second and third
  // only.
  for (int shot = 0; shot <= resUnit->multiShotCount; ++shot) {
    if (shot > 0) co_await interval;
    Arrow* arrow = MakeArrow(shootPos);
    // An enemy that dies during a wait gets no more arrows, which ends the volley here.
    if (!arrow) co_return;
    AimVolleyArrow(*arrow, angleOffset, directionToTarget);
    Fire(*arrow, record, shootPos);
  }
}

Arrow* EnemyUnit::ShootSkillTo(Vec2 point, const DamageInfo& record, Vec3 shootPos,
                               const std::function<void(Arrow&)>& postProcess) {
  _directionTo = point;
  shootPos = ResolveShootPosition(shootPos);
  Arrow* arrow = MakeArrow(shootPos);
  if (!arrow) return nullptr;
  // Runs before the aiming, so for lobs and bullets a goal set in it is replaced below. A homing
  // arrow is given no goal here.
  if (postProcess) postProcess(*arrow);
  if (arrowType == Arrow::Type::Parabola) AimLob(*arrow);
  if (arrowType == Arrow::Type::Bullet) arrow->GoalTo(point);
  Fire(*arrow, record, shootPos);
  return arrow;
}

Vec3 EnemyUnit::ResolveShootPosition(Vec3 given) const {
  // Exactly zero means that no position was given, so the world's origin cannot be passed as a
  // launch point.
  if (given != Vec3(0)) return given;
  if (!controller || !controller->shootPoint) return node().position();
  // Feet can stand so close to a wall that the muzzle is inside it, where any shot but a lob would be lost.
  const Vec3 muzzle = controller->shootPoint->worldPosition();
  const bool buried = arrowType != Arrow::Type::Parabola && Scene_Game::Instance->currentMap->IsWall(muzzle);
  return buried ? node().position() : muzzle;
}

Arrow* EnemyUnit::MakeArrow(Vec2 position) {
  Arrow* arrow = live ? ArrowFactory::Instance->Make(arrowTemplate) : nullptr;
  if (!arrow) return nullptr;
  arrow->SetId(arrowId).SetPosition(position).SetSpeed(arrowSpeed).SetType(arrowType);
  arrow->SetTeam(Constants::Team::Enemy).SetMaxDistance(arrowRange).SetShootSound(arrowSound);
  return &arrow->From(this).SetCompleteCallback(_arrowCompleteCallback);
}

void EnemyUnit::AimVolleyArrow(Arrow& arrow, float angleOffset, bool directionToTarget) const {
  switch (arrowType) {
    case Arrow::Type::Homing:
      arrow.To(target);
      break;
    case Arrow::Type::Parabola:
      AimLob(arrow);
      break;
    case Arrow::Type::Bullet: {
      const int ricochets = resUnit->GetValueInt("EnemyRicochet");
      if (directionToTarget) arrow.DirectionTo(_directionTo);
      arrow.SetWallRicochet(arrowWallRicochet > 0, arrowWallRicochet);
      arrow.SetEnemyRicochet(ricochets > 0, ricochets).SetAngleOffset(angleOffset);
      break;
    }
  }
}

void EnemyUnit::AimLob(Arrow& arrow) const {
  arrow.GoalTo(_directionTo)
      .SetStartOffsetY(arrowOffsetY)
      .SetParabolaRotate(resUnit->GetValueBool("ArrowRotate"));
}

void EnemyUnit::Fire(Arrow& arrow, const DamageInfo& record, Vec3 shootPos) {
  // A record without a positive value is not put on the arrow.
  if (record.value > 0) arrow.SetDamage(record);
  arrow.Shoot();

  const std::string flash = resUnit->GetValueText("ShootEffect");
  if (flash.empty()) return;
  const float mirror = _right ? -1 : 1;
  // The flash is placed relative to the unit and 2 nearer in depth. Facing right mirrors it, and
  // the torso angle changes sign to match.
  ShowEffect(flash, shootPos - Vec3(0, 0, kFlashInFront) - pos(), {mirror, 1, 0}, GetTorsoAngle() * mirror,
             true);
}

}  // namespace df
