#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class FadeGroup;
class Text;

/// The title card that names the floor and the section the player has just entered.
class FloorInfoPanel : public Component {
 public:
  Handle<FadeGroup> canvasGroup;
  Handle<Text> infoText;

  void Show();
  void Hide();

  void Describe(Fields& fields) override;

 private:
  Tween _sequence;
};

}  // namespace df
