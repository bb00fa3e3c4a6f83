#pragma once

#include <deque>
#include <vector>

#include "engine/scene/Component.h"

namespace df {

class BaseEquipment;
class Button;
class EquipmentListItem;
class FadeGroup;
class ScrollView;
class TabManager;
class Text;
class TutorialPanel;
class TweenTab;
class UiRect;
class UIWeapon;

/// The lab screen, where energy is spent on crafting and upgrading items and they are put on the gun.
class LabPanel : public Component {
 public:
  static constexpr int kMaxLevel = 10;

  /// Also published by the battle hub, because the panel itself starts switched off.
  static inline Handle<LabPanel> Instance;

  void Show();
  void Close();
  /// Whether the player owns an item that he has neither looked at nor worn.
  bool HasSomethingNew() const;

  // Both do nothing unless the purse holds the full price; a discount only lowers what is taken.
  void CraftItem(BaseEquipment& item);
  void UpgradeItem(BaseEquipment& item);

  /// `index` counts the visible tabs.
  void OnClickTab(int index);
  /// Closes every other row.
  void OnToggle(const EquipmentListItem& row);
  /// Shows every other row as not equipped.
  void OnEquip(const EquipmentListItem& row);

  void AddItem(BaseEquipment& item);
  void RemoveItem(EquipmentListItem& row);
  void RemoveAllItems();
  /// Scrolls the row to the top of the view, or as near as the list reaches.
  void SnapTo(const UiRect& row);

  void ReloadEquipped();
  void ReloadItems();
  void ReloadPartNames();
  void ReloadTabActives();
  void ReloadTabNewMarks();
  void ReloadLayout();
  void ReloadTabLayout();

  void Describe(Fields& fields) override;
  void Awake() override { Instance = this; }

  Handle<FadeGroup> canvasGroup;
  Handle<UIWeapon> uiWeapon;
  /// Its tabs are the parts from FrontA to Bottom, in that order.
  Handle<TabManager> tabManager;
  Handle<Node> tabLayout;
  Handle<ScrollView> scrollView;
  Handle<UiRect> scrollViewRect;
  /// The column of rows, which sizes itself.
  Handle<UiRect> layoutContent;
  Handle<EquipmentListItem> itemTemplate;
  Handle<Node> frontALine, frontBLine, topLine, bottomLine, backLine;
  Handle<Text> frontAName, frontBName, topName, bottomName, backName;
  Handle<Text> energyText;
  /// A sibling of the tab bar and the list, which the tutorial lifts above it in turn.
  Handle<TutorialPanel> tutorial;
  /// Shows which tab the tutorial asks for.
  Handle<Node> tabPointer;

 private:
  void Init();
  void ShowEnergy(int energy);
  /// Null for an item without a slot.
  TweenTab* FindTab(const BaseEquipment& item) const;

  void StartTutorial();
  void TeachOpeningARow();
  void TeachCrafting();
  void EndTutorialStepOnClick(int step, Button& button);

  std::vector<Handle<EquipmentListItem>> _itemList;
  std::deque<Handle<EquipmentListItem>> _itemPool;
  std::vector<Handle<TweenTab>> _tweenTabs;
  bool _inited = false;
};

}  // namespace df
