#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace df {

class Image;
class Text;
struct Sprite;

/// Lets code fill the texts and images of a copied template by their number.
class Setter : public Component {
 public:
  std::vector<Handle<Text>> texts;
  std::vector<Handle<Image>> images;

  /// These give the element that was set, or null when there is none of that number.
  Text* SetText(int idx, std::string text);
  Image* SetImage(int idx, const Sprite* sprite, bool makeOriginSize = false);
  void Hide();

  void Describe(Fields& fields) override;
};

/// The position of a generated list entry, for its click handler.
class Index : public Component {
 public:
  int index = 0;

  void Describe(Fields& fields) override;
};

}  // namespace df
