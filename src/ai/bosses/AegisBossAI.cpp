/*
 * Drives a boss that alternates between short rests and attacks. The end of a rest starts an
 * attack, which winds up and then runs the current pattern; the end of the attack picks the next
 * pattern. The patterns come in order until the missile barrage has its timer running, and are
 * drawn by weight from then on, with the missiles falling alongside. Shots, warnings and hazards
 * are mostly deferred work, and Clear stops the barrage and destroys the nodes tracked on the way.
 */
#include "ai/bosses/AegisBossAI.h"

#include <array>

#include "battle/Scene_Game.h"
#include "battle/SkillUnit.h"
#include "core/Constants.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/text/Localizer.h"
#include "core/timers/WorkTimer.h"
#include "core/utility/Hierarchy.h"
#include "core/utility/RandomChoice.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/templates/Templates.h"
#include "units/EnemyUnit.h"
#include "units/UnitController.h"
#include "units/field/WarningArea.h"
#include "units/field/WorldObject.h"

namespace df {
namespace {

// The unit row and the body's animator number the attacks alike.
constexpr int kWindUp = 0, kSpray = 1, kShells = 2, kVolley = 3, kMissile = 4;

constexpr float kFirstRestTime = 0.1f, kRestTime = 1.2f, kWindUpTime = 0.5f;
constexpr float kSprayTime = 7, kShellingTime = 3.5f, kOtherAttackTime = 5;
/// Of the first three patterns, once the barrage runs.
constexpr std::array kPatternWeights{4, 2, 3};
constexpr float kWarningTime = 1;
constexpr float kEffectDepth = -50;
constexpr char kBlastSound[] = "07_RocketLauncher_Hit";

constexpr int kSprayShots = 40, kSpraySpread = 20, kSprayObjectAtk = 3;
constexpr float kSprayDelay = 2.5f, kSprayInterval = 0.05f;
constexpr int kBarrelColumns = 4, kBarrelRows = 5, kBarrelGap = 4;

constexpr char kShellId[] = "DestroyMissile";
constexpr int kShellObjectAtk = 25;
constexpr float kShellWarningDelay = 1;
constexpr Vec2 kShellAim{0, 48}, kShellArea{224, 224};
constexpr std::array<Vec2, 4> kWallBreakerPos{{{0, 0}, {9, 0}, {-4, -3}, {5, -3}}};

constexpr float kVolleyDelay = 2.5f;

constexpr float kBarrageDelay = 0.5f, kMissilePeriod = 2.5f, kMissileFlightTime = 0.75f;
constexpr Vec2 kMissileArea{85, 65};
constexpr int kOwnMissileDamage = 1500;
// The barrage is held by giving its timer a period far longer than the hold, not by stopping it,
// so NextPattern still sees it running.
constexpr float kHeldPeriod = 9999, kHoldTime = 3.5f;
constexpr std::size_t kMostColliders = 32;

// Null when the map has no such object. Entries of the list may be null, and of two equally near
// the first wins.
const WorldObject* NearestCentralObject(Vec2 point) {
  const auto distance = [point](const WorldObject* object) {
    return glm::distance(Vec2(object->node().worldPosition()), point);
  };
  const WorldObject* nearest = nullptr;
  for (const WorldObject* object : Scene_Game::Instance->worldObjects) {
    if (!object || !object->node().name.starts_with("Center_")) continue;
    if (!nearest || distance(object) < distance(nearest)) nearest = object;
  }
  return nearest;
}

}  // namespace

void AegisBossAI::Begin() {
  BossAI::Begin();
  Hunt();
  me->SetRotateTorso(false);
  me->SetShowDamagedAnim(false);
  _shootPointA = FindMuzzle("ShootPoint_A");
  _shootPointB = FindMuzzle("ShootPoint_B");
  me->SetArrowCompleteCallback(
      WhileFighting([this](Vec3 point, const std::string& id) { OnArrowComplete(point, id); }));
  // The flag is read at each hit, so the one callback serves the whole fight and blocking is
  // switched by _blockAll alone.
  me->SetDamagedPostProcess(Owned([this](const DamageInfo& hit) { return _blockAll ? Blocked(hit) : hit; }));
  // Comes last, so that the muzzles and callbacks are in place before the first attack can start.
  Do(State::Idle, kFirstRestTime);
}

void AegisBossAI::HandleEvent(const std::string& eventName) {
  // The shells are timed by the animation: each such event fires one, and only during this
  // pattern.
  if (eventName == "ShootSkill" && _pattern == Pattern::파괴탄) FireShell();
}

void AegisBossAI::HandleDie() {
  BossAI::HandleDie();
  PlaceCharacter(me->pos());
}

void AegisBossAI::Clear() {
  BossAI::Clear();
  WorkTimer::Stop(CRAZY_MISSILE);
  // The list is emptied before the nodes go, so a second call finds nothing to do. Nodes that have
  // already ended by themselves show up as null.
  for (Node* node : std::exchange(_spawned, {})) {
    if (node) node->Destroy();
  }
}

// This time includes the wind-up, so a pattern has kWindUpTime less than what is returned here:
// the shelling gets 3 of its 3.5 seconds.
float AegisBossAI::GetAttackTime() const {
  if (_pattern == Pattern::기관총_난사) return kSprayTime;
  return _pattern == Pattern::파괴탄 ? kShellingTime : kOtherAttackTime;
}

void AegisBossAI::OnActionStart(AIAction action) {
  me->Stop();
  me->Idle();
  if (action.state != State::Attack) return;
  AnimateSkill(kWindUp);
  After(kWindUpTime, [this] { DoPattern(); });
}

void AegisBossAI::OnActionEnd(AIAction action) {
  // The check below reads the copy passed in, which still says Idle, so the attack just started is
  // not ended at once.
  if (action.state == State::Idle) Do(State::Attack, GetAttackTime());
  if (action.state != State::Attack) return;
  // Cleared here for every attack, so blocking cannot outlast the pattern that switched it on.
  _blockAll = false;
  NextPattern();
  Do(State::Idle, kRestTime);
}

// While no barrage timer runs, this steps to the following pattern. After that it draws until the
// result differs from the last one, which shares out the weight of the excluded pattern: after the
// one of weight 4, the others come up 2 and 3 times in 5.
void AegisBossAI::NextPattern() {
  const Pattern last = _pattern;
  if (WorkTimer::IsDone(CRAZY_MISSILE)) _pattern = static_cast<Pattern>(static_cast<int>(last) + 1);
  while (_pattern == last) _pattern = static_cast<Pattern>(Utility::GetWeightedRandom(kPatternWeights));
}

void AegisBossAI::DoPattern() {
  switch (_pattern) {
    case Pattern::기관총_난사:
      return StartSpray();
    case Pattern::파괴탄:
      return StartShelling();
    case Pattern::분노의_방탄실험:
      return StartArmourTest();
    case Pattern::광란의_미사일_포격:
      return StartBarrage();
  }
}

void AegisBossAI::StartSpray() {
  Announce("27_Aegis_Machinegun", "어디까지 피할 수 있나 보자구!");
  AnimateSkill(kSpray);
  Arm(kSpray, "", Arrow::Type::Bullet, kSprayObjectAtk);
  Spawn("Aegis_Target_Effect", &me->target->node());
  for (int i = 0; i < kSprayShots; ++i) {
    After(kSprayDelay + static_cast<float>(i) * kSprayInterval, [this, i] {
      const int column = i % kBarrelColumns, line = i / kBarrelColumns % kBarrelRows;
      ShootFrom(_shootPointB, Vec2(column * kBarrelGap, -line * kBarrelGap));
      // Set again for each shot, because a missile of the barrage may have changed it since the
      // last one.
      skillId = kSpray;
      me->ShootSkill(static_cast<float>(Random::Range(-kSpraySpread, kSpraySpread)), true);
    });
  }
}

void AegisBossAI::StartShelling() {
  Announce("28_Aegis_WalAttack", "그깟 벽은 부숴버리면 그만이다!");
  AnimateSkill(kShells);
  Arm(kShells, kShellId, Arrow::Type::Parabola, kShellObjectAtk);
  _wallBreakerIndex = 0;
  const WorldObject* wall = NearestCentralObject(me->target->pos());
  if (!wall) return Log::Error("Aegis's map needs an object whose name begins with \"Center_\"");
  // Fixed once for the whole pattern, so the warning and the shells share one point even if the
  // player walks on.
  _wallBreakerGoal = Vec2(wall->node().worldPosition()) + kShellAim;
  After(kShellWarningDelay, [this] { Warn(_wallBreakerGoal, kShellArea); });
}

void AegisBossAI::FireShell() {
  // The four offsets are used in turn, and the index wraps, so further events keep firing.
  ShootFrom(_shootPointA, kWallBreakerPos[_wallBreakerIndex++ % kWallBreakerPos.size()]);
  skillId = kShells;
  me->ShootSkillTo(_wallBreakerGoal, {.value = me->GetAtk(), .objectValue = 1}, Vec3(0),
                   [](Arrow& shell) { shell.SetHitSound(kBlastSound); });
}

void AegisBossAI::StartArmourTest() {
  Announce("29_Aegis_BT", "전원 나에게 사격 개시! 와하하하하하");
  AnimateSkill(kVolley);
  // Stays on until OnActionEnd, which covers the volley as well as the wait for it.
  _blockAll = true;
  skillId = kVolley;
  AreaAttack(Random::Range(0, 2) == 0);
}

void AegisBossAI::AreaAttack(bool left) {
  const std::string side = left ? "Aegis_Left" : "Aegis_Right";
  // The warning is shown for the same kVolleyDelay, so the hazard appears as it runs out. This is
  // scheduled first and does not depend on the warning's template being found.
  After(kVolleyDelay, [this, side] { SpawnHazard(side + "Attack", Vec2(0), kVolley); });

  Scene_Game& hub = *Scene_Game::Instance;
  const Handle<Node> warning = Spawn(side + "Warning", hub.gameTransform);
  if (!warning) return;
  const auto areas = warning->GetAllInChildren<WarningArea>();
  for (WarningArea* area : areas) {
    area->Show(kVolleyDelay);
    hub.RegisterWarningArea(area);
  }
  // One callback is enough, since it destroys the node that holds all the areas. The warning
  // itself owns it.
  if (!areas.empty()) areas.front()->SetCallback(warning->Owned([warning] { warning->Destroy(); }));
}

void AegisBossAI::StartBarrage() {
  // Keeps a second barrage from being started over a running one.
  if (!WorkTimer::IsDone(CRAZY_MISSILE)) return;
  Announce("30_Aegis_Missile", "아직도 살아남았다고? 이건 내 장갑도 뚫어 버리는 미사일이다!");
  Animate("BAZUKA");
  if (me->controller) me->controller->SetFloat("Bazuka_Blend", 1);
  After(kBarrageDelay,
        [this] { Repeat(CRAZY_MISSILE, kMissilePeriod, WhileFighting([this] { LaunchMissile(); })); });
}

void AegisBossAI::LaunchMissile() {
  // The point is taken at launch and captured, so the missile comes down where the player stood
  // 0.75 seconds earlier, inside the warning that was shown to him.
  const Vec2 point = me->target->pos();
  Warn(point, kMissileArea);
  AnimateSkill(kMissile);
  Audio::Play("30_2_Aegis_Missile_Shoot");
  After(kMissileFlightTime, [this, point] {
    SpawnHazard(row().GetValueText(Key("ArrowPrefab", kMissile), ""), point, kMissile)
        .SetId(CRAZY_MISSILE)
        .SetCompleteCallback(
            WhileFighting([this](Vec3 end, const std::string& id) { OnArrowComplete(end, id); }));
    Audio::Play(kBlastSound);
  });
}

void AegisBossAI::OnArrowComplete(Vec2 point, const std::string& id) {
  Scene_Game& hub = *Scene_Game::Instance;
  const Vec3 inFront(point, kEffectDepth);
  if (id == kShellId) {
    hub.ShowEffect(inFront, "fx_Damage_Rocket_05");
    hub.ShowEffect(inFront, "fx_Splash_Range_05");
  } else if (id == CRAZY_MISSILE) {
    hub.ShowEffect(inFront, "BombExplosion");
    // The boss can be hurt by its own missile, if the player draws it onto the boss's body.
    if (Covers(point)) TakeOwnMissile();
  }
}

// During the armour test the hit does 0 damage and the barrage goes on. Otherwise it costs 1500,
// and a boss that survives holds its missiles for 3.5 seconds before they return to one every 2.5.
void AegisBossAI::TakeOwnMissile() {
  const bool braced = _pattern == Pattern::분노의_방탄실험;
  me->Damaged({.value = braced ? 0 : kOwnMissileDamage, .critical = true}, me);
  // Checked after the damage, which may have killed the boss.
  if (braced || !me->live) return;
  Animate("BOMBBOMB");
  WorkTimer::ChangeTime(CRAZY_MISSILE, kHeldPeriod);
  WorkTimer::Do("ResumeMissile", kHoldTime,
                WhileFighting([] { WorkTimer::ChangeTime(CRAZY_MISSILE, kMissilePeriod); }), {}, false, -1,
                true);
}

void AegisBossAI::Announce(const char* sound, const char* line) const {
  Audio::Play(sound);
  me->Say(LocalizerUtility::L(line));
}

void AegisBossAI::Arm(int attack, const char* id, Arrow::Type type, int objectAtk) {
  // Runs before the assignments, so the values given here win over what it loads into the same
  // fields.
  LoadShotKind(attack);
  me->arrowId = id;
  me->arrowType = type;
  me->arrowSound.clear();
  me->objectAtk = objectAtk;
}

AegisBossAI::Muzzle AegisBossAI::FindMuzzle(const char* name) const {
  // The resting position is kept with the node, as ShootFrom moves the node about.
  if (Node* node = Utility::Search(me->node(), name)) return {node, node->position()};
  Log::Error("Aegis's body needs a part named \"{}\"", name);
  return {};
}

void AegisBossAI::ShootFrom(const Muzzle& muzzle, Vec2 offset) const {
  if (!muzzle.node || !me->controller) return;
  // Back to the resting place first; without this the offsets would add up from shot to shot.
  muzzle.node->SetPosition(muzzle.localPos);
  muzzle.node->SetWorldPosition(Vec2(muzzle.node->worldPosition()) + offset);
  me->controller->shootPoint = muzzle.node;
}

bool AegisBossAI::Covers(Vec2 point) const {
  return std::ranges::any_of(Physics::OverlapPoint(point, kMostColliders), [this](const Collider* collider) {
    // Looks upwards from the collider, so hitboxes on child nodes count as the boss's body too.
    return collider->node().GetInParents<EnemyUnit>() == me.get();
  });
}

void AegisBossAI::After(float seconds, std::function<void()> work) const {
  WorkTimer::Do(seconds, WhileFighting(std::move(work)));
}

void AegisBossAI::Warn(Vec2 point, Vec2 size) {
  WarningArea& area = *Scene_Game::Instance->MakeWarningArea();
  area.ShowPosition(point, size.x, size.y, kWarningTime);
  Track(area.node());
}

// Null, with an error logged, when the template is missing, so a caller that uses the node must
// check it.
Node* AegisBossAI::Spawn(const std::string& templateName, Node* parent) {
  const Node* source = SimpleAssetDB::GetTemplate(templateName);
  if (!source) {
    Log::Error("Aegis needs the template \"{}\"", templateName);
    return nullptr;
  }
  Node& node = Instantiate(source, parent);
  node.SetActive(true);
  Track(node);
  return &node;
}

SkillUnit& AegisBossAI::SpawnHazard(const std::string& templateName, Vec2 point, int attack) {
  skillId = attack;
  SkillUnit& hazard = Scene_Game::Instance->SpawnSkillUnit(templateName, point);
  Track(hazard.node());
  return hazard.SetTeam(Constants::Team::Enemy).From(me);
}

void AegisBossAI::Track(Node& node) {
  // Drops nodes that have ended by themselves, so the list does not keep growing through a long
  // fight.
  std::erase(_spawned, nullptr);
  _spawned.emplace_back(&node);
}

}  // namespace df
