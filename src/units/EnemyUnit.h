#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/scene/ColliderCallback.h"
#include "data/tables/ResourceUnit.h"
#include "units/GameUnit.h"
#include "units/projectiles/Arrow.h"

namespace df {

class BaseAI;
class SpriteRenderer;
class UiRect;

/// The body of an enemy or boss. Its behaviour decides; this walks, shoots, takes hits and dies for it. Each
/// group of operations below has a source file of its own.
class EnemyUnit : public GameUnit, public ColliderCallback::ICollider2D {
 public:
  static constexpr char HPBAR[] = "Bar_";
  static constexpr char TRAIL[] = "_Trail";
  /// The buffs that show as a shield: from a pylon that is an enemy, and from one that is part of the map.
  static constexpr char kPylonBuff[] = "PylonBuff";
  static constexpr char kPylonObjectBuff[] = "PylonObjBuff";

  // Set-up, the frame and walking: EnemyUnit.cpp

  EnemyUnit();
  ~EnemyUnit() override;
  void Describe(Fields& fields) override;
  void Init(int id) override;
  void Clear() override;
  void SetUnitTemplate(const std::string& name) override;
  void Tick() override;
  void FixedUpdate() override;
  void HandleEvent(const std::string& name) override;

  /// How many chunks it drops when it dies.
  void SetEnergy(int energy) { _energy = energy; }
  void SetAutoTargeted(bool targeted);
  void SetHpType(ResourceUnit::HpType type);
  ResourceUnit::HpType GetHpType() const;
  void SetRotateTorso(bool on) { _rotateTorso = on; }

  using GameUnit::Move;
  void Move(Vec2 dir, bool runAnim);
  /// Walks there around obstacles. It may be called every frame: most requests are dropped.
  void MoveTo(Vec2 goal);
  /// Forgets the path.
  void Stop() override { _path.clear(); }
  /// Only the pose: a path is walked on.
  void Idle() override;
  /// As wide as its feet keep off walls.
  float GetMoveColliderWidth() const override;

  // Shooting: EnemyShots.cpp. A record without a value leaves the damage to the moment of impact, and a zero
  // `shootPos` means the muzzle. A dead unit fires nothing.

  using GameUnit::ShootSkill;
  /// A volley of the row's "MultiShotCount" + 1 shots; nothing without a target.
  void ShootSkill(float angleOffset, bool directionToTarget, DamageInfo record = {}, Vec3 shootPos = Vec3(0));
  /// One shot at a point, which `postProcess` may adjust before it flies. Null when none was fired.
  Arrow* ShootSkillTo(Vec2 point, const DamageInfo& record = {}, Vec3 shootPos = Vec3(0),
                      const std::function<void(Arrow&)>& postProcess = nullptr);
  /// Volleys aim at the target, or else at `point`.
  void SetDirectionTo(bool toTarget, Vec2 point);
  void SetArrowCompleteCallback(Arrow::CompleteCallback callback) {
    _arrowCompleteCallback = std::move(callback);
  }
  DamageInfo GetDamage(GameUnit* victim, float ratio = 1) override;
  int GetAtk() const override;

  // Contacts, hits and death: EnemyHits.cpp

  void Damaged(DamageInfo info, GameUnit* from) override;
  /// The body stays, darkened, until the stage is left.
  void Die() override;
  /// Every hit freezes the behaviour for a moment.
  void SetStunable(bool on) { _stunable = on; }
  /// A hit stops a walk for a moment.
  void SetMoveStunable(bool on) { _moveStunable = on; }
  void SetShowDamagedAnim(bool on) { _showDamageAnim = on; }
  /// Rewrites every incoming hit before it counts.
  void SetDamagedPostProcess(Callback<DamageInfo(DamageInfo)> process) {
    _damagedPostProcess = std::move(process);
  }
  /// Takes most of the damage off, until the buff of that type is removed.
  void AddPylonShield(std::string type, GameUnit* from);

  /// Whether a walk or a rush ends at this node: a wall, a pit, furniture or cover.
  static bool IsObstacle(const Node& node);

  void OnTriggerEnter2DCallback(ColliderCallback& callback, Collider& other) override;
  void OnTriggerStay2DCallback(ColliderCallback& callback, Collider& other) override;
  void OnTriggerExit2DCallback(ColliderCallback&, Collider&) override {}
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& contact) override;

  /// The marks of the player's aim: under the unit, and beside its bar.
  Handle<SpriteRenderer> autoTargeted;
  Handle<UiRect> autoTargetedGauge;
  /// Null when the row names none. Drop it with Retire.
  std::unique_ptr<BaseAI> ai;
  ResourceUnit::HpType hpType = ResourceUnit::HpType::None;

  // The shots, first as the row has them. Bosses overwrite these before they fire.
  float arrowSpeed = 0;
  float arrowOffsetY = 0;
  float arrowRange = 0;
  int arrowWallRicochet = 0;
  Arrow::Type arrowType = Arrow::Type::Bullet;
  std::string arrowTemplate;
  /// Comes back through the complete callback.
  std::string arrowId;
  std::string arrowSound;

 private:
  void InitGauge();
  void InitShots();
  void InitShieldLook();
  void ShowShield(bool show);
  void StartIdleSound();
  void StopIdleSound();
  void StepBehaviour();
  void SetPath(const std::vector<Vec2>& path);
  void WalkPath();

  Routine ShootSkillRoutine(float angleOffset, bool directionToTarget, DamageInfo record, Vec3 shootPos);
  Vec3 ResolveShootPosition(Vec3 given) const;
  Arrow* MakeArrow(Vec2 position);
  void AimVolleyArrow(Arrow& arrow, float angleOffset, bool directionToTarget) const;
  void AimLob(Arrow& arrow) const;
  void Fire(Arrow& arrow, const DamageInfo& record, Vec3 shootPos);

  void WeakenRepeatedHit(DamageInfo& info);
  void Flinch();
  void MoveStun(float time);
  void MoveStunEnd();
  void RecoilFrom(const GameUnit& player, const DamageInfo& info);
  void OnHitboxCallback(const ColliderCallback& callback, const Collider& other);
  void Strike(const Collider& other);
  void ReportObstacle(const Collider& other);
  void ShowDeath();
  void DropEnergy();

  /// The seconds it has lived, pauses aside: the clock of its cool-downs.
  double _battleTime = 0;
  int _energy = 0;
  bool _rotateTorso = true;
  std::string _idleSound;
  /// Where it is put back when it leaves the map.
  Vec2 _originPos{0};
  std::vector<Vec2> _path;
  /// When it may ask for another path.
  double _nextPathAt = 0;

  Arrow::CompleteCallback _arrowCompleteCallback;
  bool _directionToTarget = true;
  Vec2 _directionTo{0};

  Handle<ColliderCallback> _weakCollider;
  Callback<DamageInfo(DamageInfo)> _damagedPostProcess;
  struct VolleyHits {
    int shots = 0;
    int bolts = 0;
  };
  /// The hits taken from each volley.
  std::map<int, VolleyHits> _arrowVisited;
  /// By the id of a trap: when that may hurt it again.
  std::map<int, double> _trapSafeUntil;
  double _playerFieldSafeUntil = 0;
  bool _stunable = false;
  bool _moveStunable = true;
  bool _showDamageAnim = true;
  float _stunTime = 0;
  float _moveStunTime = 0;
  float _originSpeed = 0;
};

}  // namespace df
