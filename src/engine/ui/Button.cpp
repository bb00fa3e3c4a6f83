#include "engine/ui/Button.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Fields.h"

namespace df {
namespace {

// The growths are in interface units along the longer side, so that wide rows move no more than small
// buttons.
constexpr float kHoverGrowth = 4;
constexpr float kPressGrowth = -6;
constexpr float kSmallestSide = 40;
constexpr Color kPressTint{0.8f, 0.8f, 0.8f};

}  // namespace

void Clickable::Describe(Fields& fields) {
  fields("interactable", interactable);
  fields("feedback", feedback);
  fields("disabledColor", disabledColor);
  fields("sound", sound);
}

void Clickable::OnDisable() {
  _presses = _hovers = 0;
}

void Clickable::Restyle(UiStyle& style) const {
  if (!interactable) style.tint = style.tint * disabledColor;
  if (!interactable || !feedback || _hovers == 0) return;

  const bool pressed = _presses > 0;
  if (pressed) style.tint = style.tint * kPressTint;
  const Bounds area = rect().BoundsIn(nullptr);
  const float scale =
      1 + (pressed ? kPressGrowth : kHoverGrowth) / std::max({area.size().x, area.size().y, kSmallestSide});
  style.warp = style.warp * Affine::From(area.center() * (1 - scale), 0, Vec2(scale));
}

void Clickable::OnPointerDown(const PointerEvent&) {
  ++_presses;
  _hovers = std::max(_hovers, 1);  // It may have been hidden and shown again under a still mouse.
}

void Clickable::OnPointerClick(const PointerEvent&) {
  if (!interactable) return;
  Audio::Play(sound);
  OnClicked();
}

void Button::Describe(Fields& fields) {
  Clickable::Describe(fields);
  fields("onClick", onClick);
}

}  // namespace df
