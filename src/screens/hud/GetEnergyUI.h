#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace df {

class UiRect;

/// One chunk of energy on its way to the counter.
class UIEnergyObject : public Component {
 public:
  Handle<UiRect> rectTransform;
  int value = 0;

  void Describe(Fields& fields) override;
};

/// Pays a reward in chunks that fly across the screen into the energy counter, each credited as it arrives.
class GetEnergyUI : public Component {
 public:
  static inline Handle<GetEnergyUI> Instance;

  Handle<Node> energyTemplate;

  /// `pos` is measured from the lower left corner of the canvas.
  void Show(Vec2 pos, int value);
  /// Drops the chunks in flight, so that the next run is not paid for this one.
  void Clear();

  void Describe(Fields& fields) override;
  void Awake() override;

 private:
  void Make(Vec2 pos, int value);
  UIEnergyObject& TakeIdleChunk();
  void Credit(UIEnergyObject& chunk);
  void Recycle(UIEnergyObject& chunk);

  std::vector<Handle<UIEnergyObject>> _energies;
  std::vector<Handle<UIEnergyObject>> _pool;
};

}  // namespace df
