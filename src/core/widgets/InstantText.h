#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace df {

class Shadow;
class Text;

/// A message that stands for a moment, then rises, fades and destroys its node.
class InstantText : public Component {
 public:
  Handle<Text> text;
  Handle<Shadow> textOutline;

  /// `position` is relative to the parent.
  void Show(Vec2 position, std::string content);

  void Describe(Fields& fields) override;
};

}  // namespace df
