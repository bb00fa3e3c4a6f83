#pragma once

#include "engine/scene/Component.h"

namespace df {

/// The lab screen, where items are crafted, upgraded and put on the gun.
class LabPanel : public Component {
 public:
  /// Published by the battle hub, because the panel itself starts switched off.
  static inline Handle<LabPanel> Instance;

  void Show();
  void ReloadEquipped();
  bool HasSomethingNew() const;
};

}  // namespace df
