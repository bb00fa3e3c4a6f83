// The harness's hands and eyes.

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawing.h"
#include "engine/render/Screen.h"
#include "engine/window/Window.h"
#include "support/Harness.h"

namespace df {
namespace {

// Graphics drivers leak by the sanitizer's standards.
#ifdef __SANITIZE_ADDRESS__
constexpr auto kWindowKind = Window::Kind::Software;
#else
constexpr auto kWindowKind = Window::Kind::Offscreen;
#endif

}  // namespace

void Harness::Hold(Key key) {
  Input::Send(InputEvent::KeyChange{key, true});
}

void Harness::Release(Key key) {
  Input::Send(InputEvent::KeyChange{key, false});
}

void Harness::MoveMouse(Vec2 point) {
  Input::Send(InputEvent::MouseMove{point});
}

void Harness::Touch(int finger, Vec2 point) {
  Input::Send(InputEvent::Touch{finger, point, true});
}

void Harness::Lift(int finger, Vec2 point) {
  Input::Send(InputEvent::Touch{finger, point, false});
}

// The step in between lets one frame see the key down; without it press and release would arrive
// in the same frame. The gesture takes two frames.
void Harness::Press(Key key) {
  Hold(key);
  Step();
  Release(key);
  Step();
}

void Harness::Click(Vec2 point) {
  // The move is sent ahead of the button, so the press happens at `point`.
  MoveMouse(point);
  Press(Key::MouseLeft);
}

void Harness::Drag(Vec2 from, Vec2 to, int frames) {
  MoveMouse(from);
  Hold(Key::MouseLeft);
  Step();
  for (int frame = 1; frame <= frames; ++frame) {
    // The cast keeps the division from being an integer one, which would hold the pointer at
    // `from` until the last frame. With 10 frames it moves a tenth of the way each time and ends
    // exactly on `to`; the whole drag takes 12. With 0 frames the button is released where it went
    // down.
    MoveMouse(Lerp(from, to, static_cast<float>(frame) / frames));
    Step();
  }
  Release(Key::MouseLeft);
  Step();
}

void Harness::TurnWheel(float notches) {
  Input::Send(InputEvent::Wheel{{0, notches}});
  Step();
}

void Harness::Type(std::string text) {
  Input::Send(InputEvent::Text{std::move(text)});
  Step();
}

void Harness::Compose(std::string text) {
  Input::Send(InputEvent::Composition{std::move(text)});
  Step();
}

void Harness::SetWindowSize(Vec2 pixels) {
  Screen::SetWindowSize(pixels);
}

Picture Harness::Capture() {
  // The window is made for the first picture and reused for later ones, so tests that take none
  // never open it.
  if (!_window) _window = std::make_shared<Window>(kWindowKind);
  DrawList list;
  DrawScene(list);
  _window->Paint(list);
  return _window->ReadBack();
}

// Counts the batches of a freshly built draw list, which needs no window.
int Harness::CountDrawCalls() {
  DrawList list;
  DrawScene(list);
  return static_cast<int>(list.batches().size());
}

}  // namespace df
