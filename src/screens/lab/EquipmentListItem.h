#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class BaseEquipment;
class Button;
class ConditionalBase;
class ConditionalRoot;
class Image;
class Text;
class Toggle;
class UiRect;

/// One line of a lab row: what the item gains at level 1, 5 or 10.
class EquipmentLevelEffect : public Component {
 public:
  void Set(const std::string& desc, bool available);

  void Describe(Fields& fields) override;

  Handle<Text> levelDesc;
  /// Given 1 once the level is reached.
  Handle<ConditionalRoot> condRoot;
};

/// One owned item in the lab's list. It opens to show its level effects and its buttons.
class EquipmentListItem : public Component {
 public:
  void Set(BaseEquipment& item);
  void Reload();
  void ReloadIcon();
  void ReloadEquipped() { SetEquipped(IsEquipped()); }
  bool IsEquipped() const;
  void SetEquipped(bool equipped);
  /// Opens or closes it; with `force`, at once.
  void SetToggle(bool opened, bool force);
  void MarkAsNew() { SetNewMark(true); }
  void MarkAsOld();

  void OnToggle();
  void OnClickEquip();
  void OnClickUpgrade();
  void OnClickCraft();

  void Describe(Fields& fields) override;

  Handle<UiRect> rectTransform;
  /// The part that opens.
  Handle<UiRect> bottom;
  Handle<Button> toggleButton;
  /// Given 1 while it is open.
  Handle<ConditionalBase> topBgLeft, topBgRight;
  Handle<Image> iconImage;
  Handle<Text> nameText, effectText;
  Handle<Node> newItemText;
  /// For the levels 1, 5 and 10.
  std::vector<Handle<EquipmentLevelEffect>> levelEffects;

  Handle<Toggle> toggle;
  Handle<Node> equippedText;
  Handle<Text> equipButtonText;
  /// Given 1 while the item is not equipped.
  Handle<ConditionalBase> equipBtnTextCond;

  Handle<Node> upgradeBox, maxUpgradeObject;
  Handle<Button> upgradeButton, craftButton;
  Handle<Text> upgradeCostText, craftCostText, craftLabel;
  /// Given 1 while the price can be paid.
  Handle<ConditionalRoot> upgradeCondRoot, craftCondRoot;

  bool newMarked = false;

 private:
  void ShowLevelEffects();
  void ShowUpgradeOffer();
  void ShowCraftOffer();
  void SetNewMark(bool marked);
  void SetBottomHeight(float height);

  /// Empty once the item is no longer owned, which a row of the closed lab may live to see.
  Handle<BaseEquipment> _equipment;
  bool _opened = false;
  Tween _bottomTween;
};

}  // namespace df
