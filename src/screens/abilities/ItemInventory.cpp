/*
 * Slides the icon drawer in and out and shows the description of a tapped icon. Show, Close and
 * the toggle all go through Slide, which updates the state and arrow before it starts the tween.
 */
#include "screens/abilities/ItemInventory.h"

#include "core/text/Localizer.h"
#include "data/tables/ResourceEquipment.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "screens/abilities/AbilityIcon.h"

namespace df {
namespace {

constexpr float kClosedX = 350;
constexpr float kSlideTime = 0.5f;

}  // namespace

void ItemInventory::Describe(Fields& fields) {
  fields("rectTransform", rectTransform);
  fields("toggleText", toggleText);
  fields("descPopup", descPopup);
  fields("descText", descText);
  fields.Operation("Show", &ItemInventory::Show);
  fields.Operation("Close", &ItemInventory::Close);
  fields.Operation("OnClickToggle", &ItemInventory::OnClickToggle);
  fields.Operation("OnClickItem", &ItemInventory::OnClickItem);
}

void ItemInventory::Awake() {
  SetOpened(false);
  // The drawer starts closed at once, without a tween, moved right by its own width and left at
  // its height.
  rectTransform->SetAnchoredPosition({rectTransform->size().x, rectTransform->anchoredPosition().y});
  descPopup->node().SetActive(false);
}

void ItemInventory::SetOpened(bool opened) {
  _opened = opened;
  toggleText->text = opened ? "▶" : "◀";
}

void ItemInventory::Slide(bool open) {
  SetOpened(open);
  // The running slide is stopped first, or two tweens would pull the drawer to different goals.
  // The state has already flipped, so a tap halfway through turns the drawer around from where it
  // is.
  _slide.Kill();
  const Vec2 goal(open ? 0 : kClosedX, rectTransform->anchoredPosition().y);
  _slide = Tweens::MoveAnchored(*rectTransform, goal, kSlideTime);
}

void ItemInventory::OnClickItem(AbilityIcon& icon) {
  if (const ResourceEquipment* item = icon.item())
    ShowDesc(fmt::format("<size=18>{}</size>\n\n{}", LocalizerUtility::L(item->name), item->GetDesc(1)));
}

}  // namespace df
