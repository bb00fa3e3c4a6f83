#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace df {

class GameUnit;

/// A hit box that strikes everything of the other side inside it, once per shot. Its template's animation, or
/// whoever spawned it, calls ShootSkill and then DestroySelf.
class SkillUnit : public Component {
 public:
  /// Told the hit box's position and id.
  using CompleteCallback = Callback<void(Vec3, const std::string&)>;

  void Describe(Fields& fields) override;

  SkillUnit& Init();
  SkillUnit& SetId(std::string value);
  /// Units of this team are spared.
  SkillUnit& SetTeam(int value);
  SkillUnit& From(GameUnit* attacker);
  SkillUnit& SetCompleteCallback(CompleteCallback callback);

  void ShootSkill();
  void DestroySelf();

  std::string id;
  Handle<GameUnit> from;
  int team = 0;
  Handle<Collider> collider;
  /// The damage it does to world objects.
  int objectAtk = 0;

 private:
  void Hit(GameUnit& target);
  void ReportCompletion();

  bool _live = false;
  CompleteCallback _completeCallback;
};

}  // namespace df
