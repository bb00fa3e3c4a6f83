/*
 * Fills an ability row from its table entry and keeps the list of abilities that belong to the
 * chosen tab. Awake publishes the panel as Instance and opens it, Show wires the tabs and picks
 * the first, and OnClickTab rebuilds the list that abilities() exposes. Closing hides the panel
 * before the lobby is told.
 */
#include "screens/lobby/YorxUpgradePanel.h"

#include "core/Colors.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/text/Localizer.h"
#include "core/widgets/TabManager.h"
#include "core/widgets/UITableView.h"
#include "data/tables/ResourceYorxAbility.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/lobby/Scene_Lobby.h"

namespace df {
namespace {

using Category = ResourceYorxAbility::Category;

// Indexed by tab, so the order must match the tabs in the layout: tab 1 is Utility.
constexpr Category kTabCategories[] = {Category::Energy, Category::Utility, Category::Battle};

}  // namespace

void UpgradeListItem::Describe(Fields& fields) {
  fields("nameText", nameText);
  fields("descText", descText);
  fields("levelText", levelText);
  fields("lvUpBtnText", lvUpBtnText);
  fields("iconImage", iconImage);
  fields("masterCover", masterCover);
  fields.Operation("OnClickLvUp", &UpgradeListItem::OnClickLvUp);
}

void UpgradeListItem::Set(const ResourceYorxAbility& ability, int level) {
  nameText->text = ability.name;
  // An ability not yet learned is described as it would be at level 1, but in gray: level 0 gives
  // max(0, 1) = 1.
  descText->text = ability.GetDesc(std::max(level, 1));
  descText->color = level == 0 ? Colors::gray : Colors::white;
  levelText->text = fmt::format("{}/{}", level, ability.maxLevel);
  lvUpBtnText->text = LocalizerUtility::L(level == ability.maxLevel ? "MaxLevel" : "LevelUp");
  iconImage->sprite = SimpleAssetDB::GetSprite(ability.imageName);
  masterCover->SetActive(false);
}

void YorxUpgradePanel::Describe(Fields& fields) {
  fields("tableView", tableView);
  fields("tabManager", tabManager);
  fields.Operation("Close", &YorxUpgradePanel::Close);
}

void YorxUpgradePanel::Awake() {
  Instance = this;
  Show();
}

void YorxUpgradePanel::Show() {
  node().SetActive(true);
  tabManager->Init(Owned([this](int idx) { OnClickTab(idx); }));
  OnClickTab(0);
}

void YorxUpgradePanel::OnClickTab(int idx) {
  // An index outside 0 to 2 falls back to None instead of reading past the array.
  const Category category =
      idx >= 0 && idx < std::ssize(kTabCategories) ? kTabCategories[idx] : Category::None;
  // Filtering throws entries away, so each choice starts again from the whole table.
  _yorxAbilities = ResourceYorxAbility::GetAll();
  std::erase_if(_yorxAbilities, [category](const auto* ability) { return ability->category != category; });
}

void YorxUpgradePanel::Close() {
  node().SetActive(false);
  Scene_Lobby::Instance->OnYorxPanelClosed();
}

}  // namespace df
