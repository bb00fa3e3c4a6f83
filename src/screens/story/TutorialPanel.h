#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace df {

class Button;
class FadeGroup;

/// Shows one of a list of tutorial pages until the player closes it.
class TutorialPanel : public Component {
 public:
  std::vector<Handle<Node>> steps;
  Handle<Button> close;

  /// `callback` runs once, when the page is closed. A step outside the list shows no page.
  void Show(int step, Action callback);
  void Hide();

  /// The page last shown.
  int step() const { return _step; }
  void SetStep(int step) { _step = step; }

  void Describe(Fields& fields) override;
  void Update() override;

 private:
  Handle<FadeGroup> _canvasGroup;
  Action _callback;
  int _step = 0;
};

}  // namespace df
