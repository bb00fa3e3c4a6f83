#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class Image;
class ResourceItem;
class Text;

/// A box that bounces until it is tapped, then shakes and flashes open. It is only a show, and grants
/// nothing.
class OpenBoxPanel : public Component {
 public:
  void Show();
  void Close();
  void OnClickBox();

  /// Null while there is no avatar item.
  static const ResourceItem* GetRandomItem();

  void Describe(Fields& fields) override;

  Handle<Image> box;
  /// The flash over the whole screen.
  Handle<Image> white;
  Handle<Text> comment;
  Handle<Node> rewardBox;
  Handle<Image> rewardIcon;

 private:
  Tween RandomMoveTween(int range);
  void Flash();
  void SetRewardShown(bool shown);

  bool _opened = false;
  Tween _idleSequence;
};

}  // namespace df
