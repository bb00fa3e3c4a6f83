#pragma once

#include <string>
#include <vector>

#include "data/tables/ResourceEquipment.h"
#include "engine/scene/Component.h"
#include "screens/widgets/DescriptionPopup.h"

namespace df {

class SetEffectItem;

/// A badge for each item family, and a popup that lists the steps of the tapped one's set.
class SetEffectPanel : public Component {
 public:
  static inline Handle<SetEffectPanel> Instance;

  Handle<FadeGroup> canvasGroup;
  /// In the order of the types, from Engineer on.
  std::vector<Handle<SetEffectItem>> items;
  Handle<FadeGroup> setDescPopup;
  Handle<Text> setDescText;

  void Set(ResourceEquipment::Type type, int count, int level);
  void Show() { FadeTo(1); }
  void Hide() { FadeTo(0); }
  void OnClickItem(SetEffectItem& item);
  void ShowDesc(std::string text) { _popup.Show(*setDescPopup, *setDescText, std::move(text)); }

  void Describe(Fields& fields) override;
  void Awake() override;

 private:
  void SetListed(const std::string& typeCountLevel);
  void FadeTo(float alpha);

  Tween _fade;
  DescriptionPopup _popup;
};

}  // namespace df
