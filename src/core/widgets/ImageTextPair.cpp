/*
 * Sets the sprite or the label and then fits the frame around both. The setters that change the
 * picture, the label or the extra space end in ReloadSize, which measures the current contents.
 * Code that writes the public fields directly has to call ReloadSize itself.
 */
#include "core/widgets/ImageTextPair.h"

#include "core/utility/Interface.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace df {

namespace {

void ShowAtOwnSize(Image& image, const Sprite* sprite) {
  image.sprite = sprite;
  Utility::MakeOriginSize(image);
}

}  // namespace

void ImageTextPair::Describe(Fields& fields) {
  fields("rect", rect);
  fields("image", image);
  fields("text", text);
  fields("widthSpace", widthSpace);
  fields("otherImages", otherImages);
}

void ImageTextPair::Set(const Sprite* sprite, std::string content) {
  // The image comes first because SetText ends in ReloadSize, so one pass measures the new picture
  // and the new label together.
  ShowAtOwnSize(*image, sprite);
  SetText(std::move(content));
}

void ImageTextPair::SetSprite(const Sprite* sprite) {
  ShowAtOwnSize(*image, sprite);
  ReloadSize();
}

void ImageTextPair::SetText(std::string content) {
  text->text = std::move(content);
  ReloadSize();
}

void ImageTextPair::SetSpace(float space) {
  widthSpace = space;
  ReloadSize();
}

void ImageTextPair::SetTextColor(Color color) {
  text->color = color;
}

void ImageTextPair::SetOtherSprite(int idx, const Sprite* sprite) {
  // The frame is not refitted, as ReloadSize measures only the main image and the text.
  ShowAtOwnSize(GetOtherSprite(idx), sprite);
}

Image& ImageTextPair::GetOtherSprite(int idx) const {
  if (idx < 0 || idx >= std::ssize(otherImages)) throw Error("{} has no other image {}", node().Path(), idx);
  return *otherImages[idx];
}

void ImageTextPair::ReloadSize() {
  // The widths add up and the larger height wins: a 32x32 picture, a 50x20 label and a widthSpace
  // of 4 give a frame of 86x32.
  const Vec2 picture = image->rect().sizeDelta();
  rect->SetSizeDelta(
      {picture.x + text->preferredWidth() + widthSpace, std::max(picture.y, text->preferredHeight())});
}

}  // namespace df
