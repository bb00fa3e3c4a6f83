#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace df {

class SpriteRenderer;

/// A white outline, made of shifted copies of the node's sprite just behind it.
class FoolSpriteOutline : public Component {
 public:
  int width = 1;
  /// Eight copies instead of four.
  bool betterOutline = true;

  void ShowOutline(bool show);
  /// Copies the present sprite afresh, and leaves the outline as visible as it was.
  void ReloadOutline();
  void ChangeWidth(int value);

  void Describe(Fields& fields) override;

 private:
  void MakeOutline();
  void RemoveOutline();

  std::vector<Handle<SpriteRenderer>> _outlines;
};

}  // namespace df
