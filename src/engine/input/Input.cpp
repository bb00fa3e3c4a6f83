#include "engine/input/Input.h"

#include "engine/base/Time.h"

namespace df {

const Input::Edges& Input::edges() {
  return Time::inPhysicsStep() ? Get()._stepEdges : Get()._frameEdges;
}

void Input::StopTextInput() {
  Get()._textArea.reset();
  Get()._composition.clear();
}

void Input::BeginFrame() {
  // A taken key stays hidden through the frame that reports its release.
  _taken &= _held;
  _frameEdges = {};
  _wheel = {};
  _typed.clear();
  std::erase_if(_pointers, [](const Pointer& pointer) { return pointer.phase == Pointer::Phase::Ended; });
  for (Pointer& pointer : _pointers) pointer = {pointer.id, Pointer::Phase::Held, pointer.position};

  const auto apply = [this](const auto& event) { return Apply(event); };
  while (!_queue.empty() && std::visit(apply, _queue.front())) _queue.pop_front();

  if (Time::scale() == 0) {
    _stepEdges = {};
    return;
  }
  _stepEdges.pressed |= _frameEdges.pressed;
  _stepEdges.released |= _frameEdges.released;
  _stepEdges.pointerPressed |= _frameEdges.pointerPressed;
  _stepEdges.primaryPressed |= _frameEdges.primaryPressed;
}

bool Input::Apply(const InputEvent::KeyChange& event) {
  const std::size_t key = Index(event.key);
  if (_held[key] != event.down) {
    if (_frameEdges.pressed[key] || _frameEdges.released[key]) return false;
    _held[key] = event.down;
    (event.down ? _frameEdges.pressed : _frameEdges.released).set(key);
    if (event.key == Key::MouseLeft) Apply(InputEvent::Touch{Pointer::kMouse, _mousePosition, event.down});
  }
  if (event.down && event.key < Key::MouseLeft) _typed.push_back({.key = event.key});
  return true;
}

bool Input::Apply(const InputEvent::MouseMove& event) {
  if (_held[Index(Key::MouseLeft)] && !Apply(InputEvent::Touch{Pointer::kMouse, event.position, true}))
    return false;
  _mousePosition = event.position;
  return true;
}

bool Input::Apply(const InputEvent::Wheel& event) {
  _wheel += event.notches;
  return true;
}

bool Input::Apply(const InputEvent::Touch& event) {
  const auto pointer = std::ranges::find(_pointers, event.id, &Pointer::id);
  if (pointer == _pointers.end()) {
    if (!event.down) return true;
    _frameEdges.pointerPressed = true;
    _frameEdges.primaryPressed |= event.id == Pointer::kMouse || _pointers.empty();
    _pointers.push_back({event.id, Pointer::Phase::Began, event.position});
    return true;
  }
  // A press and a release are each seen where they happened.
  if (pointer->phase != Pointer::Phase::Held) return false;
  pointer->delta += event.position - pointer->position;
  pointer->position = event.position;
  if (!event.down) pointer->phase = Pointer::Phase::Ended;
  return true;
}

bool Input::Apply(const InputEvent::Text& event) {
  _typed.push_back({event.text});
  _composition.clear();
  return true;
}

bool Input::Apply(const InputEvent::Composition& event) {
  _composition = event.text;
  return true;
}

}  // namespace df
