/*
 * Runs the lab screen: fades it in and out, lists the items of the chosen tab, charges for
 * crafting and upgrading, and then refreshes what shows the item. Show calls Init the first time,
 * then numbers the visible tabs before it selects one, because a selection is matched against
 * those numbers. Rows come from a pool and go back to it when the tab changes, so one row serves
 * many items. The tutorial is a chain of steps, the first two of which wait for a click on a given
 * button.
 */
#include "screens/lab/LabPanel.h"

#include "battle/Scene_Game.h"
#include "core/text/Localizer.h"
#include "core/utility/Formatting.h"
#include "core/widgets/TabManager.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceUnit.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "online/FirebaseManager.h"
#include "screens/lab/EquipmentListItem.h"
#include "screens/lab/LabItems.h"
#include "screens/lab/TweenTab.h"
#include "screens/lab/UIWeapon.h"
#include "screens/story/TutorialPanel.h"
#include "units/NPCUnit.h"
#include "units/equipment/EquipmentManager.h"
#include "units/equipment/Weapon.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

using Part = ResourceEquipment::Part;

constexpr float kFadeInTime = 0.3f;
constexpr float kFadeOutTime = 0.2f;
constexpr int kMiddleLevel = 5;

constexpr int kTutorialProgress = 111;
constexpr int kTutorialSeenProgress = 112;
enum TutorialStep { kChooseTab, kOpenRow, kCraft };

// Counts from FrontA, which gives 0. A part that comes before it in the enum gives a negative
// number, so the result needs a range check before it is used as an index.
int TabPosition(Part part) {
  return static_cast<int>(part) - static_cast<int>(Part::FrontA);
}

/// The part's name in the player's language: the stored name is the Korean one.
void ShowPartName(Node& line, Text& label, const BaseEquipment* item) {
  line.SetActive(item != nullptr);
  if (item) label.text = LabItems::WithLevel(LocalizerUtility::L(item->resEquipment->name), *item);
}

void LogMilestone(const BaseEquipment& item) {
  // Levels are compared for equality, which works because an upgrade adds one at a time. Only
  // UpgradeItem calls this, so an item crafted straight to level 5 is not logged.
  if (item.level == kMiddleLevel)
    FirebaseManager::Instance().LogEvent("equip_upgrade_lv5", "equip_id", item.id);
  if (item.level == LabPanel::kMaxLevel)
    FirebaseManager::Instance().LogEvent("equip_upgrade_lv10", "equip_id", item.id);
}

}  // namespace

void LabPanel::Describe(Fields& fields) {
  fields("canvasGroup", canvasGroup);
  fields("uiWeapon", uiWeapon);
  fields("tabManager", tabManager);
  fields("tabLayout", tabLayout);
  fields("scrollView", scrollView);
  fields("scrollViewRect", scrollViewRect);
  fields("layoutContent", layoutContent);
  fields("itemTemplate", itemTemplate);
  fields("frontALine", frontALine);
  fields("frontBLine", frontBLine);
  fields("topLine", topLine);
  fields("bottomLine", bottomLine);
  fields("backLine", backLine);
  fields("frontAName", frontAName);
  fields("frontBName", frontBName);
  fields("topName", topName);
  fields("bottomName", bottomName);
  fields("backName", backName);
  fields("energyText", energyText);
  fields("tutorial", tutorial);
  fields("tabPointer", tabPointer);
  fields.Operation("Close", &LabPanel::Close);
}

void LabPanel::Show() {
  Scene_Game& game = *Scene_Game::Instance;
  game.SetBlurEnabled(true);
  // Must come before the tabs are touched, since Init collects them. Running it once also keeps
  // the energy callback from being added at every opening.
  if (!_inited) Init();

  node().SetActive(true);
  // A fade-out that is still running would hide the screen again.
  Tweens::Kill(*canvasGroup);
  canvasGroup->alpha = 0;
  Tweens::Fade(*canvasGroup, 1, kFadeInTime);

  ReloadTabActives();
  tabManager->OnClick(0);
  uiWeapon->Reload();
  Audio::Play("14_BoxContact");
  ReloadPartNames();
  ShowEnergy(game.energy);

  if (game.progress == kTutorialProgress) {
    StartTutorial();
  } else {
    tutorial->node().SetActive(false);
    tabPointer->SetActive(false);
  }
}

void LabPanel::Init() {
  _inited = true;
  // The template itself is never a row. AddItem switches on the rows that it makes from it.
  itemTemplate->node().SetActive(false);
  tabManager->Init(Owned([this](int index) { OnClickTab(index); }));
  for (const auto& tab : tabManager->tabs) _tweenTabs.emplace_back(&tab->node().Require<TweenTab>());
  Scene_Game::Instance->AddEnergyCallback(Owned([this](int energy) { ShowEnergy(energy); }));
}

void LabPanel::Close() {
  // A fade-in that is still running would work against the fade-out.
  Tweens::Kill(*canvasGroup);
  // The screen and the blur stay until the fade has ended; switching the node off now would cut it
  // short.
  Tweens::Fade(*canvasGroup, 0, kFadeOutTime).OnComplete(Owned([this] {
    node().SetActive(false);
    Scene_Game::Instance->SetBlurEnabled(false);
  }));
  // Loops over a copy, so a check that changes the scene's own list cannot upset the loop.
  for (const auto& npc : std::vector(Scene_Game::Instance->npcs)) {
    if (npc && npc->resUnit && npc->resUnit->GetValueBool("OpenLab")) npc->CheckLabNotified();
  }
}

bool LabPanel::HasSomethingNew() const {
  return !EquipmentManager::Instance().GetAll(LabItems::IsNew).empty();
}

void LabPanel::ShowEnergy(int energy) {
  energyText->text = Utility::ToMoneyNum(energy);
}

void LabPanel::CraftItem(BaseEquipment& item) {
  Scene_Game& game = *Scene_Game::Instance;
  const ResourceEquipment& row = *item.resEquipment;
  // The level is tested before the money is taken, so an item that is already crafted is not paid
  // for twice.
  if (item.level > 0 || !game.TrySpend(row.craftCost)) return;
  item.SetLevel(row.defaultLevel);

  EquipmentManager::Instance().Equip(item.id);
  uiWeapon->Reload();
  // Reloads all the rows, not just this one: there is less energy now, so each price has to be
  // tested again.
  ReloadItems();
  ReloadTabNewMarks();
  GameManager::Get().SaveData(true);
  Audio::Play("15_BoxOpen");
  ReloadPartNames();
}

void LabPanel::UpgradeItem(BaseEquipment& item) {
  Scene_Game& game = *Scene_Game::Instance;
  const std::optional<int> cost = LabItems::GetUpgradeCost(item);
  // A cost exists only for levels 1 to 9, so the new level lies between 2 and 10.
  if (!cost || !game.TrySpend(*cost)) return;
  item.SetLevel(item.level + 1);

  // From here on everything reads the new level, so the level has to be set before these calls.
  EquipmentManager::Instance().UpdatePlayer();
  ReloadItems();
  GameManager::Get().SaveData(true);
  game.player->weapon->Reload();
  uiWeapon->Reload();
  game.HandleEquipmentChanged(item);
  GameManager::Get().CheckAchievements("UpgradeEquipment");
  Audio::Play("16_GetItem");
  ReloadPartNames();
  LogMilestone(item);
}

TweenTab* LabPanel::FindTab(const BaseEquipment& item) const {
  const int position = TabPosition(item.resEquipment->part);
  // Covers both a part before FrontA and one that lies beyond the last tab.
  return position >= 0 && position < std::ssize(_tweenTabs) ? _tweenTabs[position].get() : nullptr;
}

void LabPanel::ReloadTabActives() {
  // All tabs start switched off, and each item then switches its own on, so a slot without items
  // has no tab.
  for (const auto& tab : _tweenTabs) tab->node().SetActive(false);
  for (const BaseEquipment* item : EquipmentManager::Instance().GetAll()) {
    if (TweenTab* tab = FindTab(*item)) {
      tab->node().SetActive(true);
    } else {
      Log::Error("The equipment {} has no slot, so the lab cannot list it", item->id);
    }
  }
  int index = 0;
  for (const auto& tab : _tweenTabs) {
    // Numbers the visible tabs without gaps: if the first, third and fourth are on, they get 0, 1
    // and 2. A hidden tab keeps its old number, which may equal that of a visible one, so a search
    // by index must skip hidden tabs.
    if (tab->node().active()) tab->SetIndex(index++);
  }
}

void LabPanel::ReloadTabNewMarks() {
  // Cleared first, because the loop below only ever sets marks. One new item is enough to mark its
  // tab.
  for (const auto& tab : _tweenTabs) tab->SetNewMark(false);
  for (const BaseEquipment* item : EquipmentManager::Instance().GetAll(LabItems::IsNew)) {
    if (TweenTab* tab = FindTab(*item); tab && tab->node().active()) tab->SetNewMark(true);
  }
}

void LabPanel::OnClickTab(int index) {
  // The fallback when no visible tab has this index. The call to at() throws if Init has not
  // collected the tabs yet.
  const TweenTab* selected = _tweenTabs.at(TabPosition(Part::FrontA)).get();
  for (const auto& tab : _tweenTabs) {
    if (!tab->node().active()) continue;
    tab->SetToggle(tab->index() == index);
    if (tab->index() == index) selected = tab.get();
  }

  RemoveAllItems();
  for (BaseEquipment* item : EquipmentManager::Instance().GetAll()) {
    // An item without a tab gives null, which never equals the selected tab, so it is left out.
    if (FindTab(*item) == selected) AddItem(*item);
  }
  // Movement left over from the old list would carry the new one away from its top.
  scrollView->StopMovement();
  layoutContent->SetAnchoredPosition({0, 0});
  ReloadTabNewMarks();
}

void LabPanel::AddItem(BaseEquipment& item) {
  if (_itemPool.empty()) {
    _itemPool.emplace_back(
        &Instantiate(&itemTemplate->node(), &layoutContent->node()).Require<EquipmentListItem>());
  }
  EquipmentListItem& row = *_itemPool.front();
  _itemPool.pop_front();
  row.node().SetActive(true);
  // A pooled row still has its old place among its siblings. Moving it to the end keeps the rows
  // in the order in which they are added.
  row.node().BringToFront();
  row.Set(item);
  // Gives a new copy its closed size; a pooled row was already closed by RemoveItem.
  row.SetToggle(false, true);
  _itemList.emplace_back(&row);
}

void LabPanel::RemoveItem(EquipmentListItem& row) {
  // A row that is not in the list is left alone, so it cannot enter the pool twice.
  if (std::erase_if(_itemList, [&](const auto& shown) { return shown.get() == &row; }) == 0) return;
  // Ends an animation that would go on scrolling the list.
  row.SetToggle(false, true);
  row.node().SetActive(false);
  _itemPool.emplace_back(&row);
}

void LabPanel::RemoveAllItems() {
  while (!_itemList.empty()) RemoveItem(*_itemList.front());
}

void LabPanel::OnToggle(const EquipmentListItem& row) {
  for (const auto& other : _itemList) {
    if (other.get() != &row) other->SetToggle(false, false);
  }
}

void LabPanel::OnEquip(const EquipmentListItem& row) {
  for (const auto& other : _itemList) {
    if (other.get() != &row) other->SetEquipped(false);
  }
}

void LabPanel::ReloadEquipped() {
  for (const auto& row : _itemList) row->ReloadEquipped();
}

void LabPanel::ReloadItems() {
  for (const auto& row : _itemList) row->Reload();
}

void LabPanel::ReloadPartNames() {
  const EquipmentManager& equipment = EquipmentManager::Instance();
  const BaseEquipment* frontA = equipment.GetPart(Part::FrontA);
  const BaseEquipment* frontB = equipment.GetPart(Part::FrontB);
  // As on the gun, the barrel moves back when nothing sits behind it.
  ShowPartName(*frontALine, *frontAName, frontB ? frontA : nullptr);
  // With both front parts fitted, each has its own line. With only one, whichever it is, it takes
  // this line and the other is hidden.
  ShowPartName(*frontBLine, *frontBName, frontB ? frontB : frontA);
  ShowPartName(*topLine, *topName, equipment.GetPart(Part::Top));
  ShowPartName(*bottomLine, *bottomName, equipment.GetPart(Part::Bottom));
  ShowPartName(*backLine, *backName, equipment.GetPart(Part::Back));
}

void LabPanel::ReloadLayout() {
  Layout::Rebuild(layoutContent->node());
}

void LabPanel::ReloadTabLayout() {
  Layout::Rebuild(*tabLayout);
}

void LabPanel::SnapTo(const UiRect& row) {
  // The row's position is only right once the layout has taken in the latest heights.
  ReloadLayout();
  const float depth = -row.BoundsIn(&layoutContent->node()).max.y;
  const float range = layoutContent->size().y - scrollViewRect->size().y;
  // With 900 of content in a view of 500 the range is 400: a row 315 down scrolls to 315, and one
  // 612 down stops at 400. If the content is shorter than the view, the range is negative and the
  // outer max gives 0.
  layoutContent->SetAnchoredPosition({0, std::max(std::min(depth, range), 0.f)});
}

void LabPanel::StartTutorial() {
  // The tutorial cannot be closed by hand until TeachCrafting, its last step, brings this button
  // back.
  tutorial->close->node().SetActive(false);
  tutorial->node().BringToFront();
  // Raised after the tutorial, so the tab bar ends up above it.
  tabManager->node().BringToFront();
  tabPointer->SetActive(true);
  EndTutorialStepOnClick(kChooseTab, tabManager->tabs.at(TabPosition(Part::Back))->node().Require<Button>());
  tutorial->Show(kChooseTab, Owned([this] { TeachOpeningARow(); }));
  // Progress moves on as soon as the tutorial starts, so opening the lab again does not start it
  // over.
  Scene_Game::Instance->SetProgress(kTutorialSeenProgress);
}

void LabPanel::TeachOpeningARow() {
  tabPointer->SetActive(false);
  tutorial->node().BringToFront();
  scrollView->node().BringToFront();
  tutorial->Show(kOpenRow, Owned([this] { TeachCrafting(); }));
  // Needs at least one row in the list, as at(0) throws on an empty one.
  EndTutorialStepOnClick(kOpenRow, *_itemList.at(0)->toggleButton);
}

void LabPanel::TeachCrafting() {
  // The last step: nothing follows it, and no button click is set up to end it.
  tutorial->Show(kCraft, nullptr);
  tutorial->close->node().SetActive(true);
}

void LabPanel::EndTutorialStepOnClick(int step, Button& button) {
  // The listener needs its own id to remove itself, but Add returns that id only after the lambda
  // has been made. Sharing the id lets it be filled in afterwards and read at the click.
  const auto listener = std::make_shared<ListenerId>();
  *listener = button.onClick.Add(Owned([this, step, listener, button = Handle<Button>(&button)] {
    // A click outside this step does nothing and leaves the listener waiting for its turn.
    if (!tutorial->node().active() || tutorial->step() != step) return;
    button->onClick.Remove(*listener);
    tutorial->Hide();
  }));
}

}  // namespace df
