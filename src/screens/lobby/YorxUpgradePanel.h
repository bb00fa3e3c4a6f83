#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace df {

class Image;
class ResourceYorxAbility;
class TabManager;
class Text;
class UITableView;

/// Shows one of Yorx's abilities at a level.
class UpgradeListItem : public Component {
 public:
  Handle<Text> nameText, descText, levelText, lvUpBtnText;
  Handle<Image> iconImage;
  Handle<Node> masterCover;

  void Set(const ResourceYorxAbility& ability, int level);
  void OnClickLvUp() {}

  void Describe(Fields& fields) override;
};

/// Yorx's upgrade screen. Its tabs choose a category of abilities; none is offered for sale.
class YorxUpgradePanel : public Component {
 public:
  static inline Handle<YorxUpgradePanel> Instance;

  Handle<UITableView> tableView;
  Handle<TabManager> tabManager;

  void Show();
  void Close();
  void Reload() {}
  void OnClickTab(int idx);
  /// Those of the chosen tab.
  const std::vector<const ResourceYorxAbility*>& abilities() const { return _yorxAbilities; }

  void Describe(Fields& fields) override;
  void Awake() override;

 private:
  std::vector<const ResourceYorxAbility*> _yorxAbilities;
};

/// The place for daily missions, of which the game has none.
class DailyMissionPanel : public Component {};

}  // namespace df
