/*
 * Drives a boss that alternates between two teleporting dashes and a weapon attack, and changes
 * form as his hit points fall. The forms stand in a table; HandleDamaged compares his share of hit
 * points with the next one, and SetPhase applies it and restarts the pattern with dashes. While a
 * transformation runs, _transforming blocks damage and discards events. Later forms add poison
 * puddles, a missile barrage on its own timer, and an earth throw. Timers are bound to the fight,
 * and Clear removes what they and the dashes have left in the room.
 */
#include "ai/bosses/DrSnakeBossAI.h"

#include <array>

#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "battle/SkillUnit.h"
#include "core/Constants.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/camera/FollowCamera.h"
#include "core/text/Localizer.h"
#include "core/timers/WorkTimer.h"
#include "core/utility/Hierarchy.h"
#include "core/utility/RandomChoice.h"
#include "engine/audio/Audio.h"
#include "engine/templates/Templates.h"
#include "screens/story/CenterText.h"
#include "units/EnemyUnit.h"
#include "units/UnitController.h"
#include "units/equipment/BaseEquipment.h"
#include "units/field/WarningArea.h"

namespace df {
namespace {

using HpType = ResourceUnit::HpType;

struct Form {
  /// The share of his hit points at which he takes it.
  float threshold;
  // Kept as text because the buff is built from pairs of text.
  const char* defPer;
  // Null means the form is taken without a transformation, and then the items are not used either.
  const char* body = nullptr;
  std::array<int, 2> items{};
  /// None keeps the type he has.
  HpType hpType = HpType::None;
  const char* announcement = nullptr;
};

constexpr Form kForms[] = {
    {1, "10"},
    {0.8f, "20", "Unit_20502", {9005, 9007}},
    {0.5f,
     "30",
     "Unit_20503",
     {9004, 9005},
     HpType::Armor,
     "스네이크의 속성이 아머 타입으로 변경되었습니다!"},
    {0.3f,
     "30",
     "Unit_20504",
     {9006, 9007},
     HpType::Android,
     "스네이크의 속성이 안드로이드 타입으로 변경되었습니다!"},
};
constexpr int kPoisonPhase = 2, kBarragePhase = 3, kLastPhase = std::size(kForms);

// Phases count from 1 and the table from 0, so phase 2 is kForms[1].
constexpr const Form& FormOf(int phase) {
  return kForms[phase - 1];
}

constexpr float kOpeningRest = 0.5f;
constexpr float kBodySwapDelay = 0.5f;
constexpr float kTransformTime = 2.5f;
// Slightly longer than kTransformTime, so that _transforming is already off when this rest ends
// and the first dash begins; until then HandleEvent would throw the dash's events away.
constexpr float kTransformRest = 2.6f;
/// How far to each side of him the ampoules drop on a map without places for them.
constexpr float kItemDistance = 40;

constexpr int kDashes = 2;
constexpr float kWindUpTime = 2;
constexpr float kNearestArrival = 140, kFarthestArrival = 150;
// PickArrival lowers this evenly with its tries: the first asks for a leap of more than 200, the
// one at index 500 for more than 100.
constexpr float kWantedLeap = 200;
constexpr int kArrivalTries = 1000;
constexpr float kPuddleDepth = 99.99f;

constexpr int kWeaponDamage = 25;
constexpr float kAttackTime = 3.5f;
constexpr float kAfterAttackRest = 0.1f;
constexpr float kBurstRange = 400;

/// The key of the barrage's timer and the id of its missiles.
constexpr char kMissile[] = "CrazyMissile";
constexpr float kMissilePeriod = 2;
constexpr float kMissileDelay = 0.5f;
// The warning outlasts kMissileDelay by a quarter of a second, so it is still showing when the
// missile appears.
constexpr float kWarningWidth = 85, kWarningHeight = 65, kWarningTime = 0.75f;
constexpr float kBlastDepth = -50;

// The attacks as "SkillAtk" numbers them, as the row's keys do, and the animator's clips.
constexpr int kWeaponSkill = 1, kHeavySkill = 2, kMissileSkill = 4;
constexpr int kWeaponShot = 1, kMissileShot = 5;
constexpr int kDashClip = 0, kWeaponClip = 1;

Node* FindTemplate(const std::string& name) {
  Node* source = SimpleAssetDB::GetTemplate(name);
  if (!source) Log::Error("DrSnake needs a template named \"{}\"", name);
  return source;
}

}  // namespace

DrSnakeBossAI::DrSnakeBossAI(EnemyUnit& unit)
    : BossAI(unit),
      _afterRushIdleTime(row().GetValueFloat("RushAfterIdleTime", 1)),
      _rushInterval(row().GetValueFloat("RushInterval", 0.2f)),
      _rushSound(row().GetValueText("RushSound", "")) {}

void DrSnakeBossAI::Begin() {
  BossAI::Begin();
  Hunt();
  me->SetDamagedPostProcess(Owned([this](const DamageInfo& hit) { return DamagedPostProcess(hit); }));
  me->SetArrowCompleteCallback(
      WhileFighting([this](Vec3 point, const std::string& id) { OnArrowComplete(point, id); }));
  me->atk = kWeaponDamage;
  for (const Node* marker : Utility::SearchAll(Scene_Game::Instance->currentMap->node(), "SpawnPosition"))
    _spawnPoses.emplace_back(marker->position());
  if (_spawnPoses.size() < 2) Log::Error("DrSnake's map needs two objects named \"SpawnPosition\"");
  // Finds the shoot points of the body he starts with; later bodies get theirs in SetUnitTemplate.
  UnitTemplateInit();
  SetPhase(1);
}

// Draws from a square around the point: a range of 50 gives up to 50 each way on both axes. If no
// free point turns up, the last one drawn is returned although it may be blocked.
Vec2 DrSnakeBossAI::GetRandomAvailablePos(Vec2 point, float range) {
  Vec2 last = point;
  const auto draw = [&] {
    return last = point + Vec2{Random::Range(-range, range), Random::Range(-range, range)};
  };
  return FindFreePoint(draw).value_or(last);
}

void DrSnakeBossAI::HandleEvent(const std::string& eventName) {
  // Events of the animation that a transformation interrupts may still come in, and would start a
  // dash or a shot in the middle of it.
  if (_transforming || !me->live) return;
  if (eventName == "Hide") me->Hide();
  if (eventName == "Rush") Do(State::Rush, kOpenEnded);
  if (eventName == "Appear") Reappear();
  if (eventName == "RushEnd") OnRushEnd();
  if (eventName == "ShootSkill") ShootWeapon();
  if (eventName == "EarthShoot") ShootEarth();
  if (eventName == "SkillEnd") OnSkillEnd();
  if (eventName == "FlipToTarget") FlipToTarget();
}

void DrSnakeBossAI::OnActionStart(AIAction action) {
  if (action.state == State::RushReady) WindUp();
  // The dash is a jump in one step to the place chosen at the wind-up, whatever the player has
  // done since.
  if (action.state == State::Rush) me->SetPosition(_targetPosition);
  if (action.state == State::Attack) {
    skillId = kWeaponSkill;
    StandAndAnimate(kWeaponClip);
  }
  if (action.state != State::Idle) return;
  skillId = 0;
  me->Idle();
}

void DrSnakeBossAI::OnAction(AIAction action) {
  // Trace is only a passage here: the first update turns it into the wind-up, without any walking.
  if (action.state == State::Trace) Do(State::RushReady, kWindUpTime);
}

void DrSnakeBossAI::OnActionEnd(AIAction action) {
  if (action.state == State::Attack) Do(State::Idle, kAfterAttackRest);
  if (action.state != State::Idle) return;
  // An attack that runs out its time without a "SkillEnd" leaves the pattern as it is, so after
  // the short rest he attacks again.
  if (_pattern == Pattern::무기_발사) {
    Do(State::Attack, kAttackTime);
  } else {
    Do(State::Trace, kOpenEnded);
  }
}

void DrSnakeBossAI::SetPattern(Pattern pattern) {
  _pattern = pattern;
  if (pattern == Pattern::슈퍼_대시) _rushCount = kDashes;
}

void DrSnakeBossAI::HandleDamaged(GameUnit* from) {
  BossAI::HandleDamaged(from);
  // Takes at most one form per call. If a hit brings him from 0.9 to 0.25, he enters phase 2 now
  // and phases 3 and 4 on later calls, so no form's items or effects are skipped.
  if (me->live && _phase < kLastPhase && me->hpPer() <= FormOf(_phase + 1).threshold) SetPhase(_phase + 1);
}

DamageInfo DrSnakeBossAI::DamagedPostProcess(DamageInfo hit) const {
  return _transforming ? Blocked(std::move(hit)) : hit;
}

void DrSnakeBossAI::SetPhase(int phase) {
  _phase = phase;
  const Form& form = FormOf(phase);
  if (form.hpType != HpType::None) {
    me->SetHpType(form.hpType);
    Scene_Game::Instance->centerText->SetText(LocalizerUtility::L(form.announcement)).Show();
  }
  me->buffManager->AddBuff("DefBuff",
                           BaseEquipment::FromValues({{"BuffTime", "-1"}, {"DefPer", form.defPer}}), me);
  // Drops whatever attack was under way and gives the new form a full series of dashes. It comes
  // before the rest below, whose end reads the pattern.
  SetPattern(Pattern::슈퍼_대시);
  if (form.body) return Transform();
  Do(State::Idle, kOpeningRest);
}

void DrSnakeBossAI::Transform() {
  // Set before anything else, so that hits and events are shut out from the first moment.
  _transforming = true;
  // The dash that this cuts short will not send its "Appear".
  if (me->hide) me->Appear();
  DropItems();
  Scene_Game::Instance->followCamera->SetTarget(&me->node(), false);
  Do(State::Idle, kTransformRest);
  Animate("SHED");
  me->buffManager->AddBuff("transform", BaseEquipment::FromValues({{"BuffTime", "3"}, {"DefPer", "100"}}),
                           me);
  // The shedding plays on the old body, and half a second later the new one takes its place and
  // emerges. The body's name is captured now, from the form that has just been set.
  WorkTimer::Do(kBodySwapDelay, WhileFighting([this, body = FormOf(_phase).body] {
                  SetUnitTemplate(body);
                  Animate("EMERGE");
                  Audio::Play("38_Snake_Transform");
                }));
  WorkTimer::Do(kTransformTime, WhileFighting([this] { EndTransformation(); }));

  if (_phase < kBarragePhase) return;
  // On entering phase 4 the barrage of phase 3 is still running; it pauses for the transformation
  // and then starts afresh.
  WorkTimer::Stop(kMissile);
  WorkTimer::Do(kTransformTime, WhileFighting([this] {
                  // Both layers are bound to the fight: the outer one keeps the barrage from
                  // starting after his death, and the inner one ends it once it runs.
                  Repeat(kMissile, kMissilePeriod, WhileFighting([this] { AnnounceMissile(); }));
                }));
}

void DrSnakeBossAI::EndTransformation() {
  // Both the timer and Clear come here. Clearing the flag while reading it gives the camera back
  // to the player once per transformation.
  if (std::exchange(_transforming, false) && me->target)
    Scene_Game::Instance->followCamera->SetTarget(&me->target->node(), false);
}

void DrSnakeBossAI::DropItems() const {
  Scene_Game& hub = *Scene_Game::Instance;
  hub.ClearItemObjects();
  // A copy, so the shuffle leaves the table alone. It varies which of the two ampoules lands on
  // which place.
  auto items = FormOf(_phase).items;
  Utility::Shuffle(items);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Vec2 beside = Vec2(me->pos()) + Vec2(i == 0 ? -kItemDistance : kItemDistance, 0);
    const Vec2 fallback = IsFree(beside) ? beside : Vec2(me->pos());
    // The map's markers are used only if there is one for each item; otherwise the items fall
    // beside him, or at his feet where that side is blocked.
    const Vec3 place(_spawnPoses.size() >= items.size() ? _spawnPoses[i] : fallback, 0);
    hub.CreateItem(place, items[i], place, true);
  }
}

void DrSnakeBossAI::SetUnitTemplate(const std::string& name) {
  me->SetUnitTemplate(name);
  FlipToTarget();
  // The shoot points belonged to the old body and have to be looked up again in the new one.
  UnitTemplateInit();
  Scene_Game::Instance->RequestCheckTarget();
}

void DrSnakeBossAI::UnitTemplateInit() {
  HitOncePerAttack();
  if (!me->unitBody) return;
  _shootPointA = Utility::Search(*me->unitBody, "Shoot_Point_A");
  _shootPointB = Utility::Search(*me->unitBody, "Shoot_Point_B");
}

void DrSnakeBossAI::WindUp() {
  skillId = kHeavySkill;
  _targetPosition = PickArrival();
  me->Stop();
  AnimateSkill(kDashClip);
  Audio::Play(_rushSound);
}

// He would like to leap far, and settles for less with every try.
Vec2 DrSnakeBossAI::PickArrival() const {
  // Drawn once, so all tries lie on one circle around the player and differ only in angle.
  const float radius = Random::Range(kNearestArrival, kFarthestArrival);
  Vec2 point{0};
  for (int attempt = 0; attempt < kArrivalTries; ++attempt) {
    point = Vec2(me->target->pos()) + DirectionOf(Random::Range(0.f, 360.f)) * radius;
    const float wanted = kWantedLeap * (1 - static_cast<float>(attempt) / kArrivalTries);
    if (IsFree(point) && glm::distance(point, Vec2(me->pos())) > wanted) break;
  }
  // If no try succeeds, this is the last point drawn, which may not be free.
  return point;
}

void DrSnakeBossAI::Reappear() {
  FlipToTarget();
  me->Appear();
}

void DrSnakeBossAI::OnRushEnd() {
  // He has already arrived, so the puddle lies where he reappears. From phase 2 on, a full series
  // leaves two.
  if (_phase >= kPoisonPhase && _rushCount > 0) MakePoison();
  const bool last = --_rushCount == 0;
  // Has to precede the rest, because the end of Idle reads the pattern to choose the weapon or
  // another dash.
  if (last) SetPattern(Pattern::무기_발사);
  Do(State::Idle, last ? _afterRushIdleTime : _rushInterval);
}

void DrSnakeBossAI::MakePoison() {
  // Forgets puddles that have vanished by themselves, so the list does not grow throughout the
  // fight.
  std::erase_if(_poisons, [](const Handle<Node>& puddle) { return !puddle; });
  if (const Node* source = FindTemplate("DrSnake_Poison")) {
    Node& puddle =
        Instantiate(source, Scene_Game::Instance->gameTransform, Vec3(Vec2(me->pos()), kPuddleDepth));
    puddle.SetActive(true);
    _poisons.emplace_back(&puddle);
  }
  Audio::Play("45_Flask_Enemy");
}

void DrSnakeBossAI::ShootWeapon() {
  skillId = kWeaponSkill;
  FlipToTarget();
  DamageInfo record = me->GetDamage(me->target);
  // The weapon deals the fixed damage set in Begin, not a value from the row's attack keys.
  record.value = me->atk;
  me->arrowId.clear();
  LoadShot(kWeaponShot);
  // Must follow LoadShot, which fills in the template of the plain key; this replaces it with the
  // one for the phase, such as "ArrowPrefab_1_P2".
  me->arrowTemplate = row().GetValueText(fmt::format("ArrowPrefab_1_P{0}", _phase), "");
  me->controller->shootPoint = _shootPointA;
  me->ShootSkill(0, true, record);
  // In the last phase an earth follows at this remembered place, so a player who keeps moving
  // after the shot is no longer there.
  if (_phase == kLastPhase) _targetPos = me->target->pos();
}

void DrSnakeBossAI::ShootEarth() {
  skillId = kHeavySkill;
  FlipToTarget();
  me->controller->shootPoint = _shootPointB;
  ThrowEarth(_targetPos);
}

void DrSnakeBossAI::OnSkillEnd() {
  EndAction();
  SetPattern(Pattern::슈퍼_대시);
}

void DrSnakeBossAI::AnnounceMissile() {
  // Warning and missile share the point where the player stands now, which leaves him half a
  // second to get away.
  const Vec2 point = me->target->pos();
  if (WarningArea* warning = Scene_Game::Instance->MakeWarningArea())
    warning->ShowPosition(point, kWarningWidth, kWarningHeight, kWarningTime);
  WorkTimer::Do(kMissileDelay, WhileFighting([this, point] { DropMissile(point); }));
}

void DrSnakeBossAI::DropMissile(Vec2 point) {
  skillId = kMissileSkill;
  Audio::Play("07_RocketLauncher_Hit");
  const std::string name = row().GetValueText(Key("ArrowPrefab", kMissileShot), "");
  // Checked first, so a missing template is logged and costs one missile instead of reaching the
  // spawn.
  if (!FindTemplate(name)) return;
  SkillUnit& missile = Scene_Game::Instance->SpawnSkillUnit(name, point);
  missile.SetId(kMissile).SetTeam(Constants::Team::Enemy).From(me);
  missile.SetCompleteCallback(
      WhileFighting([this](Vec3 end, const std::string& id) { OnArrowComplete(end, id); }));
  _missile = &missile.node();
}

// Serves his own shots and the missiles alike, told apart by id. Unlike the missile's blast, the
// earth's burst sends out shots, and walls stop them.
void DrSnakeBossAI::OnArrowComplete(Vec2 point, const std::string& id) {
  if (id == kMissile) Scene_Game::Instance->ShowEffect(Vec3(point, kBlastDepth), "BombExplosion");
  BurstIfEarth(point, id, kBurstRange, false);
}

void DrSnakeBossAI::HandleDie() {
  BossAI::HandleDie();
  PlaceCharacter(me->pos());
}

void DrSnakeBossAI::Clear() {
  BossAI::Clear();
  WorkTimer::Stop(kMissile);
  // The base call has just ended the timer that would finish a transformation, so it is finished
  // here; otherwise the camera would stay on him.
  EndTransformation();
  if (_missile) _missile->Destroy();
  // Empties the list before destroying the puddles, so a second call finds nothing left to do.
  for (Node* puddle : std::exchange(_poisons, {})) {
    if (puddle) puddle->Destroy();
  }
}

}  // namespace df
