#pragma once

#include "engine/scene/Component.h"

namespace df {

class DevMenu;

/// The battle's developer keys; docs/development.md lists them. Without the development switch they do
/// nothing and the menu stays hidden.
class DevKeys : public Component {
 public:
  Handle<DevMenu> devMenu;
  /// The frame that phones keep clear, hidden along with the interface.
  Handle<Node> safeArea;

  void Describe(Fields& fields) override;
  void Update() override;

 private:
  static void Teleport();
  static void Zoom();
  static void ToggleInterface();
  static void ToggleObserver();
  static void FlyCamera();
};

}  // namespace df
