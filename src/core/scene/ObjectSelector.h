#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace df {

/// Registers its node under a key when it wakes, so that code anywhere can fetch it. The last to wake wins.
class ObjectSelector : public Component {
 public:
  std::string key;

  /// Null for an unknown key, and when the node is gone.
  static Node* Get(const std::string& key);

  void Describe(Fields& fields) override;
  void Awake() override;
};

}  // namespace df
