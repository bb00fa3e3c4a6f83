#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"

namespace df {

class Text;

/// Shows one of several options, and opens a list of them all when it is clicked.
class Dropdown : public Clickable {
 public:
  std::vector<std::string> options;
  /// An index into `options`. Assigning it fires no event.
  int value = 0;
  Handle<Text> caption;
  /// Active while the list is open.
  Handle<Node> list;
  /// An inactive row of the list, copied for each option: a Toggle with a Text on or below it.
  Handle<Node> item;
  Event<int> onValueChanged;

  /// Chooses an option as the player would, and closes the list.
  void Select(int index);
  void Open();
  void Close();

  void Describe(Fields& fields) override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  void OnClicked() override { Open(); }

 private:
  void AddRow(int index);

  std::vector<Handle<Node>> _rows;
};

}  // namespace df
