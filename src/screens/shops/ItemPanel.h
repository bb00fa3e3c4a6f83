#pragma once

#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class Image;
class ResourceEquipment;
class Text;

/// What the shops and boxes have in common: a window over the paused battle that describes and reveals an
/// item.
class ItemPanel : public Component {
 public:
  void Describe(Fields& fields) override;

  Handle<Text> centerText, nameText, storyText;
  Handle<Node> storyBox;
  Handle<Image> itemImage, logoImage;

 protected:
  /// Shows the panel with no item and no story on it.
  void ShowEmpty();
  void HideAndResume();

  /// An empty story hides its box.
  void ShowStory(std::string story);
  void ShowTexts(const ResourceEquipment& item);
  /// Shows the item's texts and crest, and grows its picture: with a hop from `start`, or else where it lies.
  void Reveal(const ResourceEquipment& item, std::optional<Vec2> start = std::nullopt);

  /// Says so when the purse is short of `price`.
  bool CheckPurse(int price);

 private:
  Tween _reveal;
};

}  // namespace df
