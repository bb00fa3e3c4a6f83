/*
 * Writes texts and sprites into numbered elements that the template has listed, so callers need no
 * names or node paths. A number outside the list changes nothing and gives null, which callers
 * must expect before using the result.
 */
#include "core/widgets/Setter.h"

#include "core/utility/Interface.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace df {

void Setter::Describe(Fields& fields) {
  fields("texts", texts);
  fields("images", images);
  fields.Operation("Hide", &Setter::Hide);
}

Text* Setter::SetText(int idx, std::string text) {
  if (idx < 0 || idx >= std::ssize(texts)) return nullptr;
  texts[idx]->text = std::move(text);
  return texts[idx];
}

Image* Setter::SetImage(int idx, const Sprite* sprite, bool makeOriginSize) {
  if (idx < 0 || idx >= std::ssize(images)) return nullptr;
  images[idx]->sprite = sprite;
  // Comes after the new sprite is assigned, as the size is to be taken from that one.
  if (makeOriginSize) Utility::MakeOriginSize(*images[idx]);
  return images[idx];
}

void Setter::Hide() {
  node().SetActive(false);
}

void Index::Describe(Fields& fields) {
  fields("index", index);
}

}  // namespace df
