#pragma once

#include <string>

#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiComponent.h"

namespace df {

/// A control that is clicked. It swells under the mouse, sinks while pressed and is dimmed while not
/// interactable; that changes only the picture, never a colour or scale that code has set. Subclasses call
/// Clickable::Describe.
class Clickable : public UiComponent, public PressHandler, public HoverHandler {
 public:
  bool interactable = true;
  /// Whether hovering and pressing show.
  bool feedback = true;
  Color disabledColor{0.55f, 0.55f, 0.6f};
  /// Played on a click.
  std::string sound;

  void Describe(Fields& fields) override;
  void Awake() override { rect(); }
  void OnDisable() override;
  void Restyle(UiStyle& style) const override;

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override { _presses = std::max(0, _presses - 1); }
  void OnPointerClick(const PointerEvent&) override;
  void OnPointerEnter(const PointerEvent&) override { ++_hovers; }
  void OnPointerExit(const PointerEvent&) override { _hovers = std::max(0, _hovers - 1); }

 protected:
  virtual void OnClicked() = 0;

 private:
  int _presses = 0;
  int _hovers = 0;
};

/// Fires an event when it is clicked.
class Button : public Clickable {
 public:
  Event<> onClick;

  void Describe(Fields& fields) override;

 protected:
  void OnClicked() override { onClick(); }
};

}  // namespace df
