#pragma once

#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace df {

/// Lets an animation or a button destroy its node, or that node's parent.
class DestroySelf : public Component {
 public:
  bool withParent = false;

  void Bye();
  void Describe(Fields& fields) override;
};

/// Lets an animation or a button move its node one level up, keeping its place in the world.
class DetachFromParent : public Component {
 public:
  void Detach();
  void Describe(Fields& fields) override;
};

/// Hides a marker that is there only for whoever edits the template.
class HideInPlaymode : public Component {
 public:
  void Awake() override;
};

/// Hides a tile layer that is there only for whoever edits the map.
class HideLayer : public Component {
 public:
  void OnEnable() override;
};

/// Free-form notes on a node.
class CustomProperty : public Component {
 public:
  using PropertyDict = std::map<std::string, std::string>;
  PropertyDict properties;

  void Describe(Fields& fields) override;
};

/// Makes a node a sibling of its parent, keeping its place in the world.
void MoveUpOneLevel(Node& node);

}  // namespace df
