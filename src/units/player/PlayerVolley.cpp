/*
 * Turns the player's equipment totals into a volley of projectiles. Attack starts the attack
 * animation and resets the damage ratio, which ChargeAttack then raises; ShootSkill takes a new
 * volley number and fires the front group, the fans and the bonus arrows. Front and fan shots go
 * through ShootSkillRoutine, bonus ones through ShootArrow, and both get a placed and aimed
 * projectile from MakeAimedArrow. The ratio and the volley number are members, so they must be set
 * before the shots that read them. A lob reports back through OnArrowComplete, which can leave a
 * skill unit where it came down.
 */
#include "battle/Scene_Game.h"
#include "core/Constants.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/utility/Conversions.h"
#include "core/utility/RandomChoice.h"
#include "data/save/GameManager.h"
#include "engine/platform/Platform.h"
#include "engine/templates/Templates.h"
#include "units/equipment/EquipmentManager.h"
#include "units/equipment/Weapon.h"
#include "units/field/Laser.h"
#include "units/field/WorldObject.h"
#include "units/player/AvatarController.h"
#include "units/player/PlayerUnit.h"
#include "units/projectiles/Arrow.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

using Part = ResourceWeaponPart::Part;

constexpr float kFlipLockTime = 0.25f;
constexpr float kLaserTime = 2;
/// Between the projectiles of one group.
constexpr float kGroupSpacing = 5;
/// A projectile starts up to this far above or below the muzzle.
constexpr float kMuzzleJitter = 2;
/// How far ahead the aim lies without a target.
constexpr float kBlindAimDistance = 100;
constexpr float kBonusDiagonalAngle = 30;
/// Just in front of the floor.
constexpr float kSkillUnitDepth = 99.99f;
constexpr std::string_view kLobId = "Parabola";

/// One direction of a volley. The sum of `key` is the number of projectiles that fly that way side by side.
struct Fan {
  std::string_view key;
  float angle;
  bool vertical = true;
};

// A key that stands in several rows is read once per row, so a sum of 1 for DoubleDiagonalArrow
// gives four projectiles, one at each of its angles. The side shots clear `vertical`, so their
// groups spread along x instead of y.
constexpr Fan kFans[] = {
    {"DiagonalArrow", -45},         {"DiagonalArrow", 45},       {"DoubleDiagonalArrow", -45},
    {"DoubleDiagonalArrow", -22.5}, {"DoubleDiagonalArrow", 45}, {"DoubleDiagonalArrow", 22.5},
    {"HalfDiagonalArrow", -22.5},   {"HalfDiagonalArrow", 22.5}, {"SideArrow", -90, false},
    {"SideArrow", 90, false},       {"BackArrow", 180},          {"BackDiagonalArrow", -135},
    {"BackDiagonalArrow", 135},
};

/// A barrel that lobs keeps lobbing: what it leaves where its shots fall is its whole point.
ArrowType GetFlightType(const EquipmentManager& items) {
  if (items.HasValue("Parabola")) return ArrowType::Parabola;
  return items.GetValueSum("Homing") > 0 ? ArrowType::Homing : ArrowType::Bullet;
}

/// Gives a main projectile all that depends on the equipment alone.
void ApplyEquipment(Arrow& arrow, const EquipmentManager& items) {
  const int wallBounces = items.GetValueSum("WallRicochet");
  const int enemyBounces = items.GetValueSum("EnemyRicochet");
  const float scale = 1 + items.GetValueSumF("ArrowScale");

  // ShootSkillRoutine reads the type back to choose between homing and lobbing, so this has to run
  // before it sets a target or a goal. A speed sum of 400 with a share of 0.25 gives 500.
  arrow.SetType(GetFlightType(items))
      .SetSpeed((1 + items.GetShare("ArrowSpeedPer")) * items.GetValueSum("ArrowSpeed"))
      .SetWallRicochet(wallBounces > 0, wallBounces)
      .SetEnemyRicochet(enemyBounces > 0, enemyBounces)
      .SetPiercing(items.GetValueSum("Piercing") > 0)
      .SetWallPiercing(items.GetValueSum("WallPiercing") > 0)
      .SetBolt(items.GetValueSum("Bolt") > 0)
      .SetSplash(items.GetValueSum("Splash") > 0, items.GetValueSumF("SplashRange"))
      .SetScale(scale, scale)
      .SetHitSound(Weapon::GetPart(Part::HitSound, false))
      .SetShootSound(Weapon::GetPart(Part::ShootSound, false))
      .SetNoArrowDamage(items.HasValue("NoArrowDamage"));
}

// Levels below 5 use the first part, 5 to 9 the second, and 10 or more the third.
Part GetSkillUnitPart(int barrelLevel) {
  if (barrelLevel >= 10) return Part::ParabolaSkillUnit_Lv10;
  return barrelLevel >= 5 ? Part::ParabolaSkillUnit_Lv5 : Part::ParabolaSkillUnit_Lv1;
}

}  // namespace

bool PlayerUnit::Attack() {
  if (!GameUnit::Attack()) return false;
  // A unit wins over an object, as in GetAimedPoint, so he turns towards what the shots will aim
  // at.
  const Node* aimed = target ? &target->node() : objectTarget ? &objectTarget->node() : nullptr;

  _damageRatio = 1;
  avatarController->SetInt("Shoot_Int", EquipmentManager::Instance().GetValueSum("MultiShot"));
  avatarController->SetBattle(aimed);
  avatarController->SetAttack();
  if (aimed) {
    GameUnit::SetFlip(aimed->position().x > pos().x);
    _flipLockTimer = kFlipLockTime;
  }
  _flipFix = aimed;
  CancelReload();
  return true;
}

void PlayerUnit::ChargeAttack(float chargeRatio) {
  Attack();
  // Has to follow Attack, which sets the ratio back to 1. A charge of 0.5 leaves 1.5 for the
  // volley.
  _damageRatio = 1 + chargeRatio;
}

void PlayerUnit::UpdateAttackSpeed() {
  const float bonus = EquipmentManager::Instance().GetWholeShare("AttackSpeed") +
                      GetHpLossAbility(*this, "AttackSpeedPerHpLoss");
  // The two bonuses add up before the buff multiplies them: 0.2 and 0.1 with a buff of 1.5 give
  // 1.95.
  _attackSpeed = (1 + bonus) * buffManager->attackSpeedPer;
  avatarController->SetAttackSpeed(_attackSpeed);
}

void PlayerUnit::SetObjectTarget(WorldObject* object) {
  objectTarget = object;
}

Vec2 PlayerUnit::shootPoint() const {
  return weapon->GetShootPosition();
}

void PlayerUnit::ShowLaser() {
  if (laser) laser->Show(kLaserTime);
}

void PlayerUnit::ShootSkill(float angleOffset) {
  const EquipmentManager& items = EquipmentManager::Instance();
  if (GameManager::Get().settings.vibrate) Platform::Vibrate();
  // Taken once, before the first shot, so that the front and fan shots share it. ShootArrow does
  // not pass it on to the bonus arrows.
  _arrowUniqueIdCounter = ArrowFactory::Instance->NextVolleyId();

  ShowMuzzleEffect();
  ShootAngleArrow(items.GetValueSum("FrontArrow") + 1, angleOffset, true);
  ShootFans();
  Recoil();
  if (const int recharge = items.GetValueSum("ShootShieldHeal"); recharge > 0) ShieldHeal(recharge);
  ShootBonusArrows();
}

void PlayerUnit::ShowMuzzleEffect() {
  const std::string effect = Weapon::GetPart(Part::ShootEffect, true);
  if (effect.empty()) return;
  const float mirror = -facing().x;
  ShowEffect(effect, Vec3(shootPoint() - Vec2(pos()), 0), {mirror, 1, 0}, GetTorsoAngle() * mirror, true);
}

void PlayerUnit::ShootFans() {
  const EquipmentManager& items = EquipmentManager::Instance();
  for (const Fan& fan : kFans) ShootAngleArrow(items.GetValueSum(fan.key), fan.angle, fan.vertical);
  for (const auto& spread : items.GetValuesStartWith("AngleArrow")) {
    // The value is the whole opening angle: 45 sends one shot at 22.5 and one at -22.5. The cast
    // comes before the division so that an odd value keeps its half.
    const float half = static_cast<float>(Utility::ToInt(spread.value)) / 2;
    for (const float angle : {half, -half}) ShootAngleArrow(1, angle, true);
  }
}

void PlayerUnit::Recoil() {
  const EquipmentManager& items = EquipmentManager::Instance();
  int distance = items.GetValueSum("ShootKnockback");
  if (distance <= 0) return;
  if (const float damping = items.GetWholeShare("DecreaseShootKnockbackPer"); damping > 0) {
    // The clamp turns a damping above 1 into no recoil instead of a pull forward. With 0.25, a
    // distance of 50 becomes 37.5 and is cut to 37.
    distance = TruncateToInt(std::max(1 - damping, 0.f) * distance);
  }
  // Away from the target's centre, or straight back when there is no target unit.
  Knockback(static_cast<float>(distance),
            target ? Normalized(shootPoint() - target->GetCenter()) : -facing());
}

void PlayerUnit::ShootBonusArrows() {
  for (const auto& bonus : EquipmentManager::Instance().GetValues("BonusArrow")) {
    if (!Utility::Chance(Utility::ToInt(bonus.GetValue("Rate")))) continue;
    const auto shoot = [&](float angle) {
      // The charge ratio plays no part here: the damage comes from the bonus's own AtkPer, where
      // 50 means 0.5, plus a quick reload share if one is left.
      ShootArrow(bonus.value, Utility::ToEnum(bonus.GetValue("Type"), ArrowType{}),
                 Utility::ToFloat(bonus.GetValue("Speed")), angle,
                 Utility::ToFloat(bonus.GetValue("AtkPer")) / 100,
                 Utility::ToInt(bonus.GetValue("ObjectAtk")));
    };
    if (Utility::ToBool(bonus.GetValue("Diagonal"))) {
      shoot(-kBonusDiagonalAngle);
      shoot(kBonusDiagonalAngle);
    } else {
      shoot(0);
    }
  }
}

void PlayerUnit::ShootAngleArrow(int count, float angleOffset, bool vertial) {
  for (int i = 0; i < count; ++i) {
    // Centres the group on the muzzle: three projectiles sit at -5, 0 and 5, two at -2.5 and 2.5.
    // A count of 0 or less fires nothing.
    const float offset = (i - (count - 1) / 2.f) * kGroupSpacing;
    ShootSkillRoutine(angleOffset, 1, vertial ? Vec2(0, offset) : Vec2(offset, 0));
  }
}

void PlayerUnit::ShootSkillRoutine(float angleOffset, float ratio, Vec2 positionOffset) {
  const EquipmentManager& items = EquipmentManager::Instance();
  ratio += TakeQuickReloadBonus();
  Arrow* arrow = MakeAimedArrow(Weapon::GetPart(Part::Arrow, true), angleOffset, positionOffset);
  if (!arrow) return;

  const auto range = static_cast<float>(items.GetValueSum("ArrowRange") + arrowRange);
  ApplyEquipment(*arrow, items);
  // Charge and quick reload multiply: a charged 1.5 with a reload share of 0.2 gives 1.5 * 1.2 =
  // 1.8.
  arrow->SetUniqueId(_arrowUniqueIdCounter).SetDamageRatio(_damageRatio * ratio).SetMaxDistance(range);
  if (arrow->type() == ArrowType::Homing) arrow->To(target);
  if (arrow->type() == ArrowType::Parabola) {
    // A lob lands on the object he aims at, as a straight shot would hit it.
    const Vec2 ahead = Vec2(arrow->node().position()) + facing() * (range / 2) + positionOffset;
    // GoalTo replaces the direction that MakeAimedArrow set, and the angle offset is stored
    // relative to that direction, so it has to be applied again afterwards. Without any target the
    // goal lies half the range ahead.
    arrow->GoalTo(target         ? Vec2(target->pos())
                  : objectTarget ? Vec2(objectTarget->node().position())
                                 : ahead)
        .SetAngleOffset(angleOffset)
        .SetId(std::string(kLobId))
        .SetCompleteCallback(Owned([this](Vec3 p, const std::string& id) { OnArrowComplete(p, id); }));
  }
  arrow->Shoot();
}

void PlayerUnit::ShootArrow(std::string_view name, ArrowType type, float speed, float angleOffset,
                            float damageRatio, int objAtk) {
  damageRatio += TakeQuickReloadBonus();
  Arrow* arrow = MakeAimedArrow(name, angleOffset, Vec2(0));
  if (!arrow) return;
  arrow->SetSpeed(speed).SetType(type).SetDamageRatio(damageRatio);
  if (objAtk > 0) arrow->SetObjectAtk(objAtk);
  if (type == ArrowType::Homing) arrow->To(target);
  arrow->Shoot();
}

Arrow* PlayerUnit::MakeAimedArrow(std::string_view name, float angleOffset, Vec2 positionOffset) {
  Arrow* arrow = ArrowFactory::Instance->Make(name);
  if (!arrow) return nullptr;
  const Vec2 start = shootPoint() + positionOffset + Vec2(0, Random::Range(-kMuzzleJitter, kMuzzleJitter));
  // The aim without a target is built from `start`, jitter included, so the jitter shifts such a
  // shot without tilting it.
  const Vec2 aim = GetAimedPoint().value_or(start + facing() * kBlindAimDistance + positionOffset);
  // The order matters: the direction is measured from the position, and the angle offset from the
  // direction.
  arrow->SetPosition(start)
      .DirectionTo(aim)
      .SetAngleOffset(angleOffset)
      .SetTeam(Constants::Team::Player)
      .From(this);
  return arrow;
}

std::optional<Vec2> PlayerUnit::GetAimedPoint() const {
  if (target) return target->GetCenter();
  if (objectTarget) return objectTarget->node().position();
  return std::nullopt;
}

// Uses up one charge per projectile, not per volley, so a front group of three takes three.
// Returns 0 once they run out, and a negative share counts as 0.
float PlayerUnit::TakeQuickReloadBonus() {
  if (_quickReloadBonus <= 0) return 0;
  --_quickReloadBonus;
  return std::max(EquipmentManager::Instance().GetWholeShare("QuickReloadAtkPer"), 0.f);
}

void PlayerUnit::OnArrowComplete(Vec3 p, const std::string& id) {
  const BaseEquipment* barrel = EquipmentManager::Instance().GetPart(ResourceEquipment::Part::FrontA);
  // The id tells the lobs of the main volley from other projectiles, and the level of the front
  // barrel picks the skill unit.
  if (id != kLobId || !barrel) return;
  const Node* source = SimpleAssetDB::GetTemplate(Weapon::GetPart(GetSkillUnitPart(barrel->level), true));
  if (!source) return;

  Node& skillUnit = Instantiate(source, Scene_Game::Instance->gameTransform, {p.x, p.y, kSkillUnitDepth});
  skillUnit.SetActive(true);
  // Drops the handles of units that are already gone, so the list doesn't grow through a long
  // battle.
  std::erase_if(_spawnedSkillUnits, [](const Handle<Node>& spawned) { return !spawned; });
  _spawnedSkillUnits.emplace_back(&skillUnit);
}

void PlayerUnit::ClearSkillUnits() {
  // The member is emptied before the first Destroy, so nothing that a removal sets off can change
  // the list during the loop.
  for (Node* skillUnit : std::exchange(_spawnedSkillUnits, {})) {
    if (skillUnit) skillUnit->Destroy();
  }
}

}  // namespace df
