#pragma once

#include <vector>

#include "data/ItemData.h"
#include "engine/scene/Component.h"

namespace df {

class Image;
class Text;

/// One stack in the avatar's inventory.
class InventorySlot : public Component {
 public:
  Handle<Image> iconImage;
  Handle<Text> countText;
  Handle<Node> selected;
  ItemData itemData;

  /// Does nothing for an item without a row.
  void Set(const ItemData& data, Callback<void(InventorySlot&)> onClick);
  void SetSelected(bool isSelected);
  void OnClick() { _onClickCallback(*this); }

  void Describe(Fields& fields) override;

 private:
  Callback<void(InventorySlot&)> _onClickCallback;
};

/// The details of the chosen avatar item.
class ItemInfoPanel : public Component {
 public:
  enum class ButtonAction { Equip, Unequip };

  Handle<Image> iconImage;
  Handle<Text> itemName;
  Handle<Text> itemDesc;
  Handle<Text> buttonText;

  /// An item without a row hides the panel.
  void Show(const ItemData& data);
  void ReloadButtonText();
  void Hide();
  void OnClickButton() { Hide(); }

  void Describe(Fields& fields) override;

 private:
  ButtonAction _buttonAction = ButtonAction::Equip;
};

/// The avatar's items in a grid of pooled slots.
class InventoryPanel : public Component {
 public:
  Handle<Node> content;
  Handle<Node> slotTemplate;
  Handle<ItemInfoPanel> itemInfoPanel;
  Handle<Node> emptyNotice;

  void Set() { Clear(); }
  void Show();
  void Hide();
  void Clear();
  /// An item without a row gets no slot.
  void MakeSlot(const ItemData& data);
  void OnClickSlot(InventorySlot& slot);

  void Describe(Fields& fields) override;
  void Start() override;

 private:
  InventorySlot& TakeSlot();

  std::vector<Handle<InventorySlot>> _slotList;
  std::vector<Handle<InventorySlot>> _pool;
};

}  // namespace df
