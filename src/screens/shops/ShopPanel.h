#pragma once

#include "screens/shops/ItemPanel.h"

namespace df {

class Button;
class FadeGroup;

/// The lab shop: an unseen item or an attack upgrade, each dearer with every purchase.
class ShopPanel : public ItemPanel {
 public:
  /// `id` is the shop id of the character that keeps it.
  void Show(int id);
  /// Starts afresh for a new stage: the first prices, a new item and the free purchase.
  void InitStep();

  void OnClickNewItem();
  void OnClickUpgrade();
  void OnClickCloseResult();
  void OnClickClose();

  void Describe(Fields& fields) override;

  Handle<Text> itemCostText, upgradeCostText, atkText;
  Handle<Button> itemBoxButton, upgradeButton, closeButton;
  /// Leaves the view of the bought item.
  Handle<Button> itemBoxConfirmButton;
  Handle<Image> chestBox, upgradeBox;
  /// The banner of a doubled upgrade.
  Handle<Text> successText;
  Handle<FadeGroup> previewPanel;
  Handle<Image> previewIconImage;

 private:
  static constexpr int kNoItem = -1;

  void InitPanel();
  void SetOffersShown(bool shown);
  void ReloadCostText();
  void ReloadAtkText();
  void CheckPreview();
  void ShowPreviewPanel(int item);
  void HidePreviewPanel();
  void OnBoxOpened();
  void ShowBanner();
  void HideBanner();

  bool IsItemFree() const;
  int GetItemCost() const;
  int GetUpgradeCost() const;

  int _id = 0;
  /// What the next purchase gives.
  int _item = kNoItem;
  bool _freeItemPurchased = false;
  int _itemCostLv = 1, _upgradeCostLv = 1;
  int _itemCostStep = 50, _upgradeCostStep = 25;
  Tween _bigSuccessSequence;
};

}  // namespace df
