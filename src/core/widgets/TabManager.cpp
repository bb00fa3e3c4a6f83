/*
 * Keeps a row of tabs in which the clicked one looks selected and its matching object is shown.
 * The tabs either come with the template or are built by Init, which copies tabTemplate once per
 * tab. Start and clicks go through OnClick, which restyles every tab, switches the objects and
 * then calls the callback. The two toggle types choose separately how the background and the label
 * show the selection.
 */
#include "core/widgets/TabManager.h"

#include "core/utility/Logging.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace df {

void TabComponent::Describe(Fields& fields) {
  fields("index", index);
  fields("targetImage", targetImage);
  fields("targetText", targetText);
  fields("normalImage", normalImage);
  fields("selectedImage", selectedImage);
  fields("selectedObject", selectedObject);
  fields("disabledObject", disabledObject);
}

void TabComponent::SetSelected(bool selected) {
  // Both objects are optional, so a tab may have just one of them.
  if (selectedObject) selectedObject->SetActive(selected);
  if (disabledObject) disabledObject->SetActive(!selected);
}

void TabManager::Describe(Fields& fields) {
  fields("tabTemplate", tabTemplate);
  fields("tabs", tabs);
  fields("objects", objects);
  fields("toggleType", toggleType);
  fields("textToggleType", textToggleType);
  fields("normalColor", normalColor);
  fields("selectedColor", selectedColor);
  fields("normalSprite", normalSprite);
  fields("selectedSprite", selectedSprite);
  fields("leftNormalSprite", leftNormalSprite);
  fields("leftSelectedSprite", leftSelectedSprite);
  fields("centerNormalSprite", centerNormalSprite);
  fields("centerSelectedSprite", centerSelectedSprite);
  fields("rightNormalSprite", rightNormalSprite);
  fields("rightSelectedSprite", rightSelectedSprite);
  fields("normalTextColor", normalTextColor);
  fields("selectedTextColor", selectedTextColor);
  // OnClick is overloaded, so the argument types are spelled out to pick one for each operation
  // name.
  fields.Operation<TabManager, void, int>("OnClick", &TabManager::OnClick);
  fields.Operation<TabManager, void, TabComponent&>("OnClickTab", &TabManager::OnClick);
}

void TabManager::Start() {
  // Goes through OnClick like a real click, so the callback is called for the first tab too.
  if (!tabs.empty()) OnClick(0);
}

void TabManager::Init(int count, const std::vector<std::string>& names, OnClickTab callback) {
  Init(std::move(callback));
  if (!tabTemplate) return Utility::LogWarning("The tab template of the tab manager is missing", &node());
  // There may be more names than tabs, and the rest are ignored; fewer would read past the end of
  // the list.
  if (count < 0 || count > std::ssize(names))
    throw Error("{} tabs cannot take {} names", count, names.size());

  tabTemplate->node().SetActive(false);
  // Earlier tabs are hidden, not destroyed, and the assignment below drops them from the list.
  for (const auto& tab : tabs) tab->node().SetActive(false);
  // The list gets its full size before any tab is built, because GetMultiSprite tells the last tab
  // by that size. Until the loop reaches them, the entries are null.
  tabs.assign(count, nullptr);
  float x = 0;
  for (int i = 0; i < count; ++i) {
    tabs[i] = &BuildTab(i, names[i], x);
    // Tabs stand edge to edge: widths of 80 and 100 put the first three at 0, 80 and 180.
    x += tabs[i]->targetImage->rect().sizeDelta().x;
  }
}

TabComponent& TabManager::BuildTab(int position, const std::string& name, float x) {
  Node& copy = Instantiate(&tabTemplate->node(), &node());
  copy.SetScale(1);
  copy.SetActive(true);

  auto& tab = copy.Require<TabComponent>();
  tab.index = position;
  // The first tab is built with its selected sprite, but nothing else is styled here; that is left
  // to OnClick.
  tab.targetImage->sprite = GetMultiSprite(position, position == 0);
  // Needs the sprite set above, and has to be done before Init reads the width to place the next
  // tab.
  tab.targetImage->SetNativeSize();
  tab.targetImage->rect().SetAnchoredPosition({x, tabTemplate->targetImage->rect().anchoredPosition().y});
  if (tab.targetText) tab.targetText->text = name;
  return tab;
}

void TabManager::OnClick(int idx) {
  index = idx;
  for (int i = 0; i < std::ssize(tabs); ++i) {
    // Selection goes by the tab's own index, while sprites and objects go by its place in the
    // list. If no tab has this index, all of them are shown as unselected.
    const bool selected = tabs[i]->index == idx;
    StyleBackground(i, selected);
    StyleLabel(*tabs[i], selected);
    // The list of objects may be shorter than that of the tabs.
    if (i < std::ssize(objects)) objects[i]->SetActive(selected);
  }
  // Comes last, so the callback finds the index, the styles and the objects already switched.
  _callback(idx);
}

void TabManager::StyleBackground(int position, bool selected) {
  TabComponent& tab = *tabs[position];
  switch (toggleType) {
    case ToggleType::None:
      break;
    case ToggleType::ObjectSwap:
      tab.SetSelected(selected);
      break;
    case ToggleType::Color:
      tab.targetImage->color = selected ? selectedColor : normalColor;
      break;
    case ToggleType::Sprite: {
      const Sprite* own = selected ? tab.selectedImage : tab.normalImage;
      const Sprite* common = selected ? selectedSprite : normalSprite;
      // A tab's own sprite wins over the shared one, separately for each state, so a tab may
      // override just its selected look.
      tab.targetImage->sprite = own ? own : common;
      break;
    }
    case ToggleType::MultiSprite:
      tab.targetImage->sprite = GetMultiSprite(position, selected);
      break;
  }
}

void TabManager::StyleLabel(const TabComponent& tab, bool selected) const {
  if (textToggleType == TextToggleType::None || !tab.targetText) return;
  tab.targetText->color = selected ? selectedTextColor : normalTextColor;
  // In this mode the label's node must carry an Outline, which is on only while the tab is
  // selected.
  if (textToggleType == TextToggleType::ColorAndOutline)
    tab.targetText->node().Require<Outline>().SetEnabled(selected);
}

const Sprite* TabManager::GetMultiSprite(int position, bool selected) const {
  // Tested first, as a lone tab is at once the first and the last and would otherwise get the left
  // sprite. Of three tabs, positions 0, 1 and 2 take left, centre and right; of two, left and
  // right.
  if (tabs.size() == 1) return selected ? selectedSprite : normalSprite;
  if (position == 0) return selected ? leftSelectedSprite : leftNormalSprite;
  if (position == std::ssize(tabs) - 1) return selected ? rightSelectedSprite : rightNormalSprite;
  return selected ? centerSelectedSprite : centerNormalSprite;
}

}  // namespace df
