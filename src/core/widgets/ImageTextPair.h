#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace df {

class Image;
class Text;
class UiRect;
struct Sprite;

/// An image beside a label, in a frame that is sized to hold both. Images take the size of their sprites.
class ImageTextPair : public Component {
 public:
  Handle<UiRect> rect;
  Handle<Image> image;
  Handle<Text> text;
  /// Added to the width of the frame.
  float widthSpace = 0;
  std::vector<Handle<Image>> otherImages;

  void Set(const Sprite* sprite, std::string content);
  void SetSprite(const Sprite* sprite);
  void SetText(std::string content);
  void SetSpace(float space);
  void SetTextColor(Color color);
  void SetOtherSprite(int idx, const Sprite* sprite);
  Image& GetOtherSprite(int idx) const;
  void ReloadSize();

  void Describe(Fields& fields) override;
};

}  // namespace df
