#pragma once

#include <vector>

#include "ai/bosses/BossAI.h"

namespace df {

class Node;

/// A geneticist who takes turns at two teleporting dashes and his weapon, and sheds his skin three times.
/// Each time he drops two ampoules, of which only one suits what he has become.
class DrSnakeBossAI : public BossAI {
 public:
  /// The pair of dashes, and the weapon.
  enum class Pattern { 슈퍼_대시, 무기_발사 };

  explicit DrSnakeBossAI(EnemyUnit& unit);

  void Begin() override;
  void HandleEvent(const std::string& eventName) override;
  void HandleDamaged(GameUnit* from) override;
  void HandleDie() override;
  void Clear() override;

  static int GetLiveAmplifierCount() { return CountLiveWorldObjects(); }
  /// A point within `range` of `point` on each axis; a free one if it can be found.
  static Vec2 GetRandomAvailablePos(Vec2 point, float range);

 private:
  void OnActionStart(AIAction action) override;
  void OnAction(AIAction action) override;
  void OnActionEnd(AIAction action) override;
  void SetPattern(Pattern pattern);

  void SetPhase(int phase);
  void Transform();
  void EndTransformation();
  void DropItems() const;
  void SetUnitTemplate(const std::string& name);
  void UnitTemplateInit();
  DamageInfo DamagedPostProcess(DamageInfo hit) const;

  void WindUp();
  Vec2 PickArrival() const;
  void Reappear();
  void OnRushEnd();
  void MakePoison();

  void ShootWeapon();
  void ShootEarth();
  void OnSkillEnd();
  void AnnounceMissile();
  void DropMissile(Vec2 point);
  void OnArrowComplete(Vec2 point, const std::string& id);

  const float _afterRushIdleTime;
  const float _rushInterval;
  const std::string _rushSound;
  /// From 1 to 4.
  int _phase = 1;
  bool _transforming = false;
  Pattern _pattern = Pattern::슈퍼_대시;
  /// The dashes left in this pair.
  int _rushCount = 0;
  /// Where the dash arrives.
  Vec2 _targetPosition{0};
  /// Where the earth is thrown.
  Vec2 _targetPos{0};
  /// Where the ampoules drop.
  std::vector<Vec2> _spawnPoses;
  Handle<Node> _shootPointA;
  Handle<Node> _shootPointB;
  std::vector<Handle<Node>> _poisons;
  /// The one that is falling.
  Handle<Node> _missile;
};

}  // namespace df
