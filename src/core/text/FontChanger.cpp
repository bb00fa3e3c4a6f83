/*
 * Reads an optional font from a field and writes it to the texts when enabled.
 */
#include "core/text/FontChanger.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace df {

std::optional<Font> TextCodec<std::optional<Font>>::Parse(std::string_view text) {
  return text.empty() ? std::nullopt : std::optional(FromText<Font>(text));
}

void FontChanger::Describe(Fields& fields) {
  fields("font", font);
}

void FontChanger::OnEnable() {
  // Without a font the texts keep their own.
  if (!font) return;
  for (Text* text : node().GetAllInChildren<Text>()) text->font = *font;
}

}  // namespace df
