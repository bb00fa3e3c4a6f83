#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace df {

class Text;

/// One tab of a TabManager.
class TabComponent : public Component {
 public:
  int index = 0;
  Handle<Image> targetImage;
  Handle<Text> targetText;
  /// For the Sprite style, in place of the manager's.
  const Sprite* normalImage = nullptr;
  const Sprite* selectedImage = nullptr;
  Handle<Node> selectedObject;
  Handle<Node> disabledObject;

  void SetSelected(bool selected);

  void Describe(Fields& fields) override;
};

/// A tab bar: it marks the selected tab, shows that tab's page and tells its owner.
///
/// A tab's button is bound with onClick="OnClickTab", and any other with onClick="Tabs->OnClick(2)".
class TabManager : public Component {
 public:
  enum class ToggleType { None, ObjectSwap, Color, Sprite, MultiSprite };
  enum class TextToggleType { None, Color, ColorAndOutline };
  using OnClickTab = Callback<void(int)>;

  /// The one selected last.
  int index = 0;
  Handle<TabComponent> tabTemplate;
  std::vector<Handle<TabComponent>> tabs;
  /// The pages, in the order of `tabs`.
  std::vector<Handle<Node>> objects;
  ToggleType toggleType = ToggleType::ObjectSwap;
  TextToggleType textToggleType = TextToggleType::None;
  Color normalColor, selectedColor;
  const Sprite *normalSprite = nullptr, *selectedSprite = nullptr;
  const Sprite *leftNormalSprite = nullptr, *leftSelectedSprite = nullptr;
  const Sprite *centerNormalSprite = nullptr, *centerSelectedSprite = nullptr;
  const Sprite *rightNormalSprite = nullptr, *rightSelectedSprite = nullptr;
  Color normalTextColor, selectedTextColor;

  void Init(OnClickTab callback) { _callback = std::move(callback); }
  /// Also replaces the tabs by `count` copies of the template, side by side. It selects none.
  void Init(int count, const std::vector<std::string>& names, OnClickTab callback);
  void OnClick(int idx);
  void OnClick(TabComponent& tab) { OnClick(tab.index); }
  int maxIndex() const { return tabs.empty() ? node().childCount() : static_cast<int>(tabs.size()); }

  void Describe(Fields& fields) override;
  void Start() override;

 private:
  TabComponent& BuildTab(int position, const std::string& name, float x);
  void StyleBackground(int position, bool selected);
  void StyleLabel(const TabComponent& tab, bool selected) const;
  const Sprite* GetMultiSprite(int position, bool selected) const;

  OnClickTab _callback;
};

}  // namespace df
