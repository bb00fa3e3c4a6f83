#pragma once

#include "engine/scene/Fields.h"

namespace df {

/// A setting of the stage at which a screen's references are bound; it does nothing in the running game.
///
/// The wiring itself is written with field descriptions, and resolved when a template is built:
///
/// | To                              | In Describe                  | In the template      |
/// |---------------------------------|------------------------------|----------------------|
/// | connect a component by name     | `fields("title", title)`     | `title="Header"`     |
/// | get a component of the own node | `fields("image", image)`     | `image="."`          |
/// | handle a click                  | `fields.Operation("Buy", …)` | `onClick="Buy"`      |
class ComponentConnector : public Component {
 public:
  bool showNotExistLog = true;

  void Describe(Fields& fields) override { fields("showNotExistLog", showNotExistLog); }
};

}  // namespace df
