#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"
#include "screens/widgets/CardMotion.h"

namespace df {

class Image;
class ResourceEquipment;
class Text;

/// One offer of the ability choice, with its price.
class AbilityCard : public Component, public PressHandler {
 public:
  Handle<Image> cardImage;
  Handle<Image> cardIcon;
  Handle<Text> nameText;
  Handle<Image> selected;
  Handle<Node> starsObjects;
  std::vector<Handle<Image>> stars;
  Handle<Node> manaArea;
  Handle<Text> manaText;
  Handle<Node> soldOut;
  bool isSoldOut = false;

  /// Deals the card; an id without a row hides it.
  void Set(int ability, float tweenDelay, bool sale);
  /// Null while it offers nothing.
  const ResourceEquipment* item() const { return _resEquipment; }
  /// After the sale, but before any discount of the player's.
  int price() const;

  void ReloadCost();
  void SetSelected(bool isSelected);
  void SoldOut();
  void ShowStar(int levelType, int count, int max);
  void SetFree();
  void PointerDown() { _motion.Press(node()); }
  void PointerUp() { _motion.Release(node()); }

  void Describe(Fields& fields) override;
  void OnPointerDown(const PointerEvent&) override { PointerDown(); }
  void OnPointerUp(const PointerEvent&) override { PointerUp(); }

 private:
  const ResourceEquipment* _resEquipment = nullptr;
  bool _sale = false;
  CardMotion _motion;
};

}  // namespace df
