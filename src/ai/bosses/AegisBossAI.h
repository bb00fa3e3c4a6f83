#pragma once

#include <vector>

#include "ai/bosses/BossAI.h"
#include "units/projectiles/Arrow.h"

namespace df {

class Node;
class SkillUnit;

/// Stands its ground and announces each attack: a machine-gun spray, shells against the player's cover, and a
/// volley over half the room that it sits out unhurt. After one round of those, missiles keep falling on the
/// player, and one that he lures onto the boss goes through its armour.
class AegisBossAI : public BossAI {
 public:
  enum class Pattern {
    기관총_난사,         ///< the spray
    파괴탄,              ///< the shells
    분노의_방탄실험,     ///< the volley
    광란의_미사일_포격,  ///< the start of the barrage
  };

  /// The key of the barrage's timer, and the id of its missiles.
  static constexpr char CRAZY_MISSILE[] = "CrazyMissile";

  using BossAI::BossAI;

  void Begin() override;
  void HandleEvent(const std::string& eventName) override;
  void HandleDie() override;
  void Clear() override;

  /// That of the attack in progress, or of the next.
  Pattern pattern() const { return _pattern; }
  float GetAttackTime() const;

 private:
  struct Muzzle {
    Handle<Node> node;
    Vec3 localPos{0};
  };

  void OnActionStart(AIAction action) override;
  void OnActionEnd(AIAction action) override;
  void NextPattern();
  void DoPattern();

  void StartSpray();
  void StartShelling();
  void FireShell();
  void StartArmourTest();
  void AreaAttack(bool left);
  void StartBarrage();
  void LaunchMissile();
  void OnArrowComplete(Vec2 point, const std::string& id);
  void TakeOwnMissile();

  void Announce(const char* sound, const char* line) const;
  void Arm(int attack, const char* id, Arrow::Type type, int objectAtk);
  Muzzle FindMuzzle(const char* name) const;
  /// Shots start at that muzzle, moved from its place on the body by `offset`.
  void ShootFrom(const Muzzle& muzzle, Vec2 offset) const;
  bool Covers(Vec2 point) const;
  void After(float seconds, std::function<void()> work) const;
  void Warn(Vec2 point, Vec2 size);
  /// Null, and logged, when there is no such template.
  Node* Spawn(const std::string& templateName, Node* parent);
  SkillUnit& SpawnHazard(const std::string& templateName, Vec2 point, int attack);
  void Track(Node& node);

  Pattern _pattern = Pattern::기관총_난사;
  bool _blockAll = false;
  Vec2 _wallBreakerGoal{0};
  std::size_t _wallBreakerIndex = 0;
  Muzzle _shootPointA;
  Muzzle _shootPointB;
  /// Its marks and hazards, which go when the fight ends.
  std::vector<Handle<Node>> _spawned;
};

}  // namespace df
