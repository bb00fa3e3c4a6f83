/*
 * Holds the tools that boss behaviours build their attacks from: loading shots from numbered keys
 * of the unit row, firing fans, throwing an exploding shot, and counting or blocking on behalf of
 * shields. The loaders write into the unit's shot fields, which the next ShootSkill uses and which
 * keep their values until something loads others. The earth attack works in two halves joined by
 * the shot's id: ThrowEarth sets it, and BurstIfEarth, called when a shot ends, looks for it.
 */
#include "ai/bosses/BossAI.h"

#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "core/Constants.h"
#include "core/timers/WorkTimer.h"
#include "engine/audio/Audio.h"
#include "units/EnemyUnit.h"
#include "units/NPCUnit.h"
#include "units/UnitController.h"
#include "units/field/WorldObject.h"
#include "units/player/PlayerUnit.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

constexpr float kFanAngles[] = {-30, -15, 0, 15, 30};

// It stays in the unit's arrowId after a throw, so a boss must clear that field before it fires
// anything else.
constexpr char kEarthId[] = "Earth";
constexpr int kEarthAttack = 3;
constexpr int kBurstAttack = 4;
constexpr int kBurstShots = 8;

}  // namespace

// The timer itself is not bound to the fight, so work that must stop with the boss has to come
// wrapped in WhileFighting.
void BossAI::Repeat(const std::string& key, float period, Action work) {
  WorkTimer::Do(key, period, std::move(work), {}, true, -1, true);
}

DamageInfo BossAI::Blocked(DamageInfo hit) {
  hit.value = 0;
  hit.miss = hit.block = true;
  return hit;
}

int BossAI::CountLiveWorldObjects() {
  // Empty entries and fallen objects may still be in the list, and neither counts.
  const auto stands = [](const WorldObject* object) { return object && object->hp() > 0; };
  return static_cast<int>(std::ranges::count_if(Scene_Game::Instance->worldObjects, stands));
}

void BossAI::Hunt() {
  me->SetTarget(Scene_Game::Instance->player);
  me->SetMoveStunable(false);
}

void BossAI::AnimateSkill(int number) const {
  if (me->controller) me->controller->Skill("SKILL", number);
}

void BossAI::StandAndAnimate(int number) {
  me->Stop();
  me->Idle();
  AnimateSkill(number);
}

std::string BossAI::Key(std::string_view name, int attack) {
  return fmt::format("{}_{}", name, attack);
}

// Leaves the unit's range and sound as they were, for attacks that have no such keys of their own.
void BossAI::LoadShotKind(int attack) {
  me->arrowTemplate = row().GetValueText(Key("ArrowPrefab", attack), "");
  me->arrowSpeed = row().GetValueFloat(Key("ArrowSpeed", attack), -1);
}

void BossAI::LoadShot(int attack) {
  LoadShotKind(attack);
  me->arrowRange = row().GetValueFloat(Key("ArrowRange", attack), -1);
  me->arrowSound = row().GetValueText(Key("ArrowSound", attack), "");
}

// Needs a target. Only the value is replaced, and the rest of the unit's record stays; a row
// without the key gives -1.
DamageInfo BossAI::AttackRecord(int attack) const {
  DamageInfo record = me->GetDamage(me->target);
  record.value = row().GetValueInt(Key("Atk", attack), -1);
  return record;
}

void BossAI::ShootFan(float turn, const DamageInfo& record) {
  FlipToTarget();
  // A turn of 10 sends shots at -20, -5, 10, 25 and 40 degrees.
  for (const float angle : kFanAngles) me->ShootSkill(turn + angle, true, record);
}

void BossAI::ThrowEarth(Vec2 point) {
  me->arrowId = kEarthId;
  LoadShot(kEarthAttack);
  me->ShootSkillTo(point, AttackRecord(kEarthAttack), Vec3(0),
                   [](Arrow& earth) { earth.SetMaxDistance(-1).SetIgnoreWall(true); });
}

void BossAI::BurstIfEarth(Vec2 point, const std::string& id, float range, bool throughWalls) {
  if (id != kEarthId) return;
  for (int i = 0; i < kBurstShots; ++i)
    ShootCustomArrow(point, point + DirectionOf(360.f * i / kBurstShots), range, throughWalls);
  Audio::Play(row().GetValueText(Key("ArrowSound", kBurstAttack), ""));
}

void BossAI::ShootCustomArrow(Vec2 from, Vec2 towards, float range, bool throughWalls) {
  // Built straight from the row, so the shot loaded into the unit stays untouched. Without an
  // arrow from the factory this one is skipped.
  Arrow* arrow = ArrowFactory::Instance->Make(row().GetValueText(Key("ArrowPrefab", kBurstAttack), ""));
  if (!arrow) return;
  arrow->SetDamage({.value = row().GetValueInt(Key("Atk", kBurstAttack), -1)})
      .SetPosition(from)
      .SetSpeed(row().GetValueFloat(Key("ArrowSpeed", kBurstAttack), 0))
      .SetType(Arrow::Type::Bullet)
      .SetTeam(Constants::Team::Enemy)
      .SetMaxDistance(range)
      .SetIgnoreWall(throughWalls)
      .From(me)
      .DirectionTo(towards)
      .Shoot();
}

void BossAI::PlaceCharacter(Vec2 point) {
  const Scene_Game& hub = *Scene_Game::Instance;
  // Where the boss fell, in front of its wreck, so that the wreck does not hide it.
  if (!hub.npcs.empty() && hub.npcs.front()) hub.npcs.front()->SetPosition(hub.stage->ClearOfWrecks(point));
}

}  // namespace df
