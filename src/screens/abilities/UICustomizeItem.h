#pragma once

#include "engine/scene/Component.h"

namespace df {

/// Marks the node that shows a look's face.
class CharacterFace : public Component {};

/// A button that picks one look for the character.
class UICustomizeItem : public Component {
 public:
  Handle<CharacterFace> characterFace;
  Handle<Node> selectedObject;
  int id = 0;

  void Set(int lookId, Callback<void(int)> onClick);
  void SetSelected(bool isSelected);
  void OnClick() { _onClick(id); }

  void Describe(Fields& fields) override;

 private:
  Callback<void(int)> _onClick;
};

}  // namespace df
