#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class Image;
class Text;

/// The bar that fills while the player opens a box or works on something.
class InteractionGauge : public Component {
 public:
  Handle<Image> gauge;
  Handle<Text> contentText;

  /// Fills over `time` seconds, hides, then runs `callback`.
  void Show(std::string_view content, float time, Action callback);
  /// Breaks off without the callback.
  void Hide();

  void Describe(Fields& fields) override;

 private:
  Tween _sequence;
};

}  // namespace df
