#pragma once

#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace df {

class Clickable;

/// Lets a key click a button, as a keyboard player expects of a close button (Escape) or a start button
/// (Space, Enter). It answers only while a click in the button's middle would reach it, and when several
/// buttons answer the same key, the one shown last takes the press: the panel on top closes first. The press
/// is taken, so it reaches nothing behind.
class KeyShortcut : public Component {
 public:
  std::vector<Key> keys;
  /// The one on this node unless another is named.
  Handle<Clickable> button;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool Answers() const;
  /// When it was last shown; the latest wins.
  long _shownAt = 0;
};

}  // namespace df
