#pragma once

#include "engine/base/TextCodec.h"
#include "screens/shops/ItemPanel.h"

namespace df {

class Button;

/// The arguments of ItemBoxPanel::Show, as a layout passes them.
struct ItemBoxOffer {
  int id, item, cost;
};

/// "id item cost".
template <>
struct TextCodec<ItemBoxOffer> {
  static ItemBoxOffer Parse(std::string_view text);
};

/// A locked box that gives one item for a fixed price.
class ItemBoxPanel : public ItemPanel {
 public:
  /// `id` is both the box's unit row and its shop id.
  void Show(int id, int item, int cost);

  void OnClickConfirm();
  void OnClickClose();

  void Describe(Fields& fields) override;

  Handle<Image> chestBox;
  Handle<Text> costText;
  Handle<Button> confirmButton, resultCloseButton;

 private:
  void ShowOffer(ItemBoxOffer offer) { Show(offer.id, offer.item, offer.cost); }
  void InitPanel();
  void SetOpened(bool opened);
  void OnBoxOpened(const ResourceEquipment& item);

  int _id = 0, _item = 0, _cost = 0;
};

}  // namespace df
