#pragma once

#include <optional>

#include "engine/base/TextCodec.h"
#include "engine/scene/Component.h"
#include "engine/text/TextStyle.h"

namespace df {

/// No font is written as the empty text.
template <>
struct TextCodec<std::optional<Font>> {
  static std::optional<Font> Parse(std::string_view text);
};

/// Gives one font to the active texts on and below its node, whenever it is enabled.
class FontChanger : public Component {
 public:
  std::optional<Font> font;

  void Describe(Fields& fields) override;
  void OnEnable() override;
};

}  // namespace df
