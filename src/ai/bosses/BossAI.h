#pragma once

#include <vector>

#include "ai/BaseAI.h"
#include "engine/base/Callback.h"
#include "units/damage/DamageInfo.h"

namespace df {

class Node;

/// What the bosses' behaviours share. A boss's attacks are numbered, and the keys of attack N in its unit row
/// end in "_N".
class BossAI : public BaseAI {
 public:
  using BaseAI::BaseAI;

  /// Ends everything given to WhileFighting. An override calls this first.
  void Clear() override { _fight.Expire(); }
  /// Besides its own body, what the boss fights with that the player must see to dodge or to shoot.
  virtual std::vector<const Node*> WhatItFightsWith() const { return {}; }

 protected:
  /// Like Owned, but the work also ends when the boss dies or is cleared.
  template <class Function>
  OwnedFunction<Function> WhileFighting(Function function) const {
    return _fight.Owned(std::move(function));
  }
  /// Calls `work` every `period` seconds of unpaused battle time, in place of whatever had that key.
  static void Repeat(const std::string& key, float period, Action work);

  /// The hit as a shield leaves it.
  static DamageInfo Blocked(DamageInfo hit);
  static int CountLiveWorldObjects();

  /// Fixes on the player, whose hits no longer stop its walk.
  void Hunt();
  /// Plays the body's numbered skill.
  void AnimateSkill(int number) const;
  /// Stops, and plays the skill from the idle pose.
  void StandAndAnimate(int number);

  /// "Atk" and 2 give "Atk_2".
  static std::string Key(std::string_view name, int attack);
  /// Takes the unit's shot template and speed from an attack; LoadShot takes its range and sound as well.
  void LoadShotKind(int attack);
  void LoadShot(int attack);
  /// The unit's damage record, with the value of that attack.
  DamageInfo AttackRecord(int attack) const;
  /// Five volleys, 15 degrees apart, around the line to the target turned by `turn` degrees.
  void ShootFan(float turn, const DamageInfo& record);

  /// Throws attack 3 at a point, through any wall. BurstIfEarth belongs in the unit's end-of-shot handler.
  void ThrowEarth(Vec2 point);
  /// Where a thrown earth ends, eight shots of attack 4 fly out.
  void BurstIfEarth(Vec2 point, const std::string& id, float range, bool throughWalls);

  /// Moves the stage's first friendly character there, if it has one.
  static void PlaceCharacter(Vec2 point);

 private:
  void ShootCustomArrow(Vec2 from, Vec2 towards, float range, bool throughWalls);

  Object _fight;
};

}  // namespace df
