#pragma once

#include <vector>

#include "screens/shops/ItemPanel.h"

namespace df {

class Button;
class ItemCard;

/// The card shop: a few drawn items to pick from, each sold once.
class SelectShopPanel : public ItemPanel {
 public:
  /// Draws the stock for a new stage.
  void InitStep();
  /// `id` is the shop id of the character that keeps it.
  void Show(int id);

  void OnClickCard(int idx);
  void OnClickBuy();
  void OnClickClose();

  void Describe(Fields& fields) override;

  std::vector<Handle<ItemCard>> cards;
  Handle<Button> buyButton, closeButton;

 private:
  static constexpr int kNoCard = -1;

  struct Ware {
    int item;
    bool sold = false;
  };

  void InitPanel();
  int GetItemCost(int id) const;
  /// How many cards have a ware.
  int cardCount() const { return static_cast<int>(std::min(cards.size(), _items.size())); }
  bool CanBuySelected() const;

  int _id = 0;
  std::vector<Ware> _items;
  int _selectedIdx = kNoCard;
};

}  // namespace df
