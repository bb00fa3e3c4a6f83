#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"
#include "screens/widgets/CardMotion.h"

namespace df {

class Image;
class ResourceEquipment;
class SetEffectItem;
class Text;
class UiRect;

/// One item on offer in the card shop.
class ItemCard : public Component, public PressHandler {
 public:
  /// `item` must have a row.
  void Set(int item, int cost, float tweenDelay, bool sale);
  /// Catches up with the purse and with what the player owns.
  void Reload();
  void SetSelected(bool isSelected);
  void SoldOut();

  void PointerDown();
  void PointerUp();

  void Describe(Fields& fields) override;
  void OnPointerDown(const PointerEvent&) override { PointerDown(); }
  void OnPointerUp(const PointerEvent&) override { PointerUp(); }

  Handle<UiRect> rectTransform;
  Handle<Image> cardImage, cardIcon, logoImage, selected;
  Handle<Text> nameText, costText;
  Handle<SetEffectItem> setEffectItem;
  Handle<Node> soldOut;

  bool isSoldOut = false;

 private:
  const ResourceEquipment* _resEquipment = nullptr;
  int _cost = 0;
  bool _sale = false;
  CardMotion _motion;
};

}  // namespace df
