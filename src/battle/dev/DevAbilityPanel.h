#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class Index;

/// The developer's list of all items. A click grants one, and the first row grants all that can be crafted.
class DevAbilityPanel : public Component {
 public:
  Handle<Node> devAbilityLayout;
  Handle<Node> devAbilityBtnTemplate;

  void ShowDevAbility();
  void OnClickDevAbility(const Index& index);
  void OnClickCloseDevAbilityPanel();

  void Describe(Fields& fields) override;

 private:
  void AddRow(int id, const std::string& name);
  Tween SlideTo(float x);

  /// The item id of each row.
  std::vector<int> _devAbilities;
  Tween _slide;
};

}  // namespace df
