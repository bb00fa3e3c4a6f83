#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace df {

class Camera;
class Weapon;

/// A bench outside the game's flow: F5 hands out a set of items, and F4 plays a cutscene.
class TestScene : public Component {
 public:
  Handle<Weapon> weapon, weapon2;
  Handle<Camera> mainCam;
  Handle<Node> cutscene;

  void Init();
  void StartCutscene();

  void Describe(Fields& fields) override;
  void Awake() override;
  void Update() override;
};

/// Three operations for trying out a behaviour tree.
class TreeTest : public Component {
 public:
  Node& FindTarget() const { return node(); }
  Vec3 FindGoalPosition(float /*xRange*/, float /*yRange*/) const { return Vec3(0); }
  void Move() const { Log::Info("Moving"); }
};

}  // namespace df
