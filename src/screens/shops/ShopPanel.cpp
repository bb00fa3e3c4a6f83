/*
 * Runs the lab's counter, where energy buys either a drawn item or more attack. Show draws an item
 * if needed, and InitPanel brings the texts, buttons and tints in line with the present state. A
 * purchase checks the purse, pays, raises that offer's price level and hands the goods to
 * EquipmentManager. A bought item then covers the offers until OnClickCloseResult runs InitPanel
 * again, while an upgrade leaves them in place. The drawn item and the price levels outlast a
 * visit and go back to their start in InitStep.
 */
#include "screens/shops/ShopPanel.h"

#include <fmt/format.h>

#include "battle/Scene_Game.h"
#include "core/Colors.h"
#include "core/text/Localizer.h"
#include "core/utility/Interface.h"
#include "core/utility/RandomChoice.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/shops/Preview.h"
#include "units/equipment/EnergyDiscount.h"

namespace df {
namespace {

using LocalizerUtility::L;

constexpr Vec2 kRevealStart{-150, -20};
constexpr int kUpgradeAtk = 5;
constexpr int kDoublePercent = 20;

constexpr float kBannerStartScale = 1.25f;
constexpr float kBannerScale = 0.25f;
constexpr float kBannerDropTime = 0.3f;
constexpr float kBannerHoldTime = 1;

// Red means that the player's present energy is below the price; energy equal to it still shows
// white.
std::string PriceTag(int price) {
  return fmt::format("<color=#{}>{}</color>", Scene_Game::Instance->energy < price ? "FF0000" : "FFFFFF",
                     price);
}

}  // namespace

void ShopPanel::Describe(Fields& fields) {
  ItemPanel::Describe(fields);
  fields("itemCostText", itemCostText);
  fields("upgradeCostText", upgradeCostText);
  fields("atkText", atkText);
  fields("itemBoxButton", itemBoxButton);
  fields("upgradeButton", upgradeButton);
  fields("closeButton", closeButton);
  fields("itemBoxConfirmButton", itemBoxConfirmButton);
  fields("chestBox", chestBox);
  fields("upgradeBox", upgradeBox);
  fields("successText", successText);
  fields("previewPanel", previewPanel);
  fields("previewIconImage", previewIconImage);
  fields.Operation("Show", &ShopPanel::Show);
  fields.Operation("InitStep", &ShopPanel::InitStep);
  fields.Operation("OnClickNewItem", &ShopPanel::OnClickNewItem);
  fields.Operation("OnClickUpgrade", &ShopPanel::OnClickUpgrade);
  fields.Operation("OnClickCloseResult", &ShopPanel::OnClickCloseResult);
  fields.Operation("OnClickClose", &ShopPanel::OnClickClose);
}

// No item is drawn here: kNoItem makes the next Show do it.
void ShopPanel::InitStep() {
  _freeItemPurchased = false;
  _item = kNoItem;
  _itemCostLv = _upgradeCostLv = 1;
  HideBanner();
}

void ShopPanel::Show(int id) {
  _id = id;
  // The player may have come by the drawn item elsewhere since the last visit.
  const EquipmentManager& equipment = EquipmentManager::Instance();
  // An item left unbought is kept, so closing and reopening the shop does not draw another.
  if (_item == kNoItem || equipment.Has(_item)) _item = equipment.PickEquipment();
  InitPanel();
}

void ShopPanel::InitPanel() {
  ShowEmpty();
  nameText->text = L("연구소");
  centerText->text = L("아이템을 획득하거나 무기를 강화할 수 있습니다!");
  SetOffersShown(true);
  ReloadCostText();
  ReloadAtkText();
  CheckPreview();
}

void ShopPanel::SetOffersShown(bool shown) {
  for (Button* button : {itemBoxButton.get(), upgradeButton.get(), closeButton.get()}) {
    button->node().SetActive(shown);
  }
  itemBoxConfirmButton->node().SetActive(!shown);
  // A sold-out item box stays visible but grey and dead to clicks, while the upgrade is still on
  // offer.
  itemBoxButton->interactable = _item != kNoItem;
  chestBox->color = shown && _item != kNoItem ? Colors::white : Colors::gray64;
  upgradeBox->color = shown ? Colors::white : Colors::gray64;
}

void ShopPanel::ReloadCostText() {
  itemCostText->text = _item == kNoItem ? L("Shop_SoldOut") : PriceTag(GetItemCost());
  upgradeCostText->text = PriceTag(GetUpgradeCost());
}

void ShopPanel::ReloadAtkText() {
  atkText->text = fmt::format("<color=#94ff94>+{}</color>", EquipmentManager::Instance().atkBonus);
}

void ShopPanel::CheckPreview() {
  if (_item != kNoItem && Preview::IsEquipped()) {
    ShowPreviewPanel(_item);
  } else {
    HidePreviewPanel();
  }
}

void ShopPanel::ShowPreviewPanel(int item) {
  Utility::SetSprite(*previewIconImage, ResourceEquipment::Get(item)->GetIconSprite(1), true);
  Preview::FadeIn(*previewPanel);
}

void ShopPanel::HidePreviewPanel() {
  previewPanel->node().SetActive(false);
}

bool ShopPanel::IsItemFree() const {
  return !_freeItemPurchased && EquipmentManager::Instance().GetValueSum("FreeLabItem") > 0;
}

int ShopPanel::GetItemCost() const {
  // Levels start at 1, so before any discount the item costs 50, then 100, then 150. A free
  // purchase leaves the level alone, and the first paid one still starts from 50.
  return IsItemFree() ? 0 : DiscountedCost(_itemCostLv * _itemCostStep);
}

int ShopPanel::GetUpgradeCost() const {
  return DiscountedCost(_upgradeCostLv * _upgradeCostStep);
}

void ShopPanel::OnClickNewItem() {
  if (_item == kNoItem || !CheckPurse(GetItemCost())) return;
  if (IsItemFree()) {
    _freeItemPurchased = true;
  } else {
    Scene_Game::Instance->TrySpend(_itemCostLv++ * _itemCostStep);
  }
  ReloadCostText();
  OnBoxOpened();
  HidePreviewPanel();
  // Comes last, since OnBoxOpened still needs the old _item to add and reveal it. The labels learn
  // of a sold-out shop only when InitPanel runs again.
  _item = EquipmentManager::Instance().PickEquipment();
}

void ShopPanel::OnBoxOpened() {
  EquipmentManager::Instance().Add(_item, 0);
  SetOffersShown(false);
  Reveal(*ResourceEquipment::Get(_item), kRevealStart);
}

void ShopPanel::OnClickUpgrade() {
  if (!CheckPurse(GetUpgradeCost())) return;
  // A banner from an upgrade moments ago must go first; its sequence would otherwise end by hiding
  // the new one.
  HideBanner();
  Scene_Game::Instance->TrySpend(_upgradeCostLv++ * _upgradeCostStep);
  ReloadCostText();

  EquipmentManager& equipment = EquipmentManager::Instance();
  // Equipment adds percentage points: a sum of 15 makes the chance 35 in 100.
  const bool doubled = Utility::Chance(kDoublePercent + equipment.GetValueSum("UpgradeBigSuccessRate"));
  const int bonus = kUpgradeAtk + equipment.GetValueSum("UpgradeBonusAtk");
  // With an equipment bonus of 2, for example, a plain upgrade adds 5 + 2 = 7 and a doubled one
  // 14: the bonus is doubled too.
  equipment.AddAtkBonus(doubled ? 2 * bonus : bonus);
  ReloadAtkText();
  centerText->text = L("공격력이 증가되었습니다!");
  if (doubled) ShowBanner();
}

void ShopPanel::ShowBanner() {
  Node& banner = successText->node();
  banner.SetActive(true);
  Utility::SetLocalScale(banner, Vec2(kBannerStartScale));
  successText->color.a = 0;
  // Fade and shrink run together for 0.3 seconds, and the banner then stands for 1 second, so it
  // is gone after 1.3.
  _bigSuccessSequence = Tweens::Sequence(*this)
                            .Append(Tweens::Fade(*successText, 1, kBannerDropTime))
                            .Join(Tweens::Scale(banner, kBannerScale, kBannerDropTime))
                            .AppendInterval(kBannerHoldTime)
                            .OnComplete(Owned([this] { HideBanner(); }));
}

void ShopPanel::HideBanner() {
  _bigSuccessSequence.Kill();
  successText->node().SetActive(false);
}

void ShopPanel::OnClickCloseResult() {
  InitPanel();
}

void ShopPanel::OnClickClose() {
  HideAndResume();
  Scene_Game::Instance->HandleNpcClosed(_id, false);
}

}  // namespace df
