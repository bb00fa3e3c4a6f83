#include "engine/input/Input.h"

#include <algorithm>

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

  ApplyQueue();

  if (Time::scale() == 0) {
    _stepEdges = {};
    return;
  }
  _stepEdges.pressed |= _frameEdges.pressed;
  _stepEdges.released |= _frameEdges.released;
  _stepEdges.pointerPressed |= _frameEdges.pointerPressed;
  _stepEdges.primaryPressed |= _frameEdges.primaryPressed;
}

namespace {

/// What an event that has to wait holds back: the later events of the same key, finger or mouse, and, so that
/// typing keeps its order, the text behind a waiting key and the keys behind waiting text.
struct Waiting {
  std::bitset<static_cast<std::size_t>(Key::Count)> keys;
  std::vector<int> fingers;
  bool keyboard = false, text = false;

  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  bool Holds(const InputEvent::KeyChange& event) const {
    return keys[Index(event.key)] || (event.key < Key::MouseLeft && text);
  }
  bool Holds(const InputEvent::MouseMove&) const { return keys[Index(Key::MouseLeft)]; }
  bool Holds(const InputEvent::Wheel&) const { return false; }
  bool Holds(const InputEvent::Touch& event) const {
    return event.id == Pointer::kMouse ? keys[Index(Key::MouseLeft)]
                                       : std::ranges::find(fingers, event.id) != fingers.end();
  }
  bool Holds(const InputEvent::Text&) const { return keyboard || text; }
  bool Holds(const InputEvent::Composition&) const { return keyboard || text; }

  void Add(const InputEvent::KeyChange& event) {
    keys.set(Index(event.key));
    keyboard |= event.key < Key::MouseLeft;
  }
  void Add(const InputEvent::MouseMove&) { keys.set(Index(Key::MouseLeft)); }
  void Add(const InputEvent::Wheel&) {}
  void Add(const InputEvent::Touch& event) {
    if (event.id == Pointer::kMouse) {
      keys.set(Index(Key::MouseLeft));
    } else {
      fingers.push_back(event.id);
    }
  }
  void Add(const InputEvent::Text&) { text = true; }
  void Add(const InputEvent::Composition&) { text = true; }
};

}  // namespace

// A key pressed and released within a frame has its release read in the next one. Only what belongs with that
// key waits with it: were the whole queue to wait, a key that bounces faster than the frames come, as an
// auto-repeat sent as releases and presses does, would keep every other key unread for ever longer.
void Input::ApplyQueue() {
  Waiting waiting;
  std::deque<InputEvent::Any> later;
  for (InputEvent::Any& event : _queue) {
    const bool applied = std::visit(
        [&](const auto& one) {
          if (waiting.Holds(one) || !Apply(one)) {
            waiting.Add(one);
            return false;
          }
          return true;
        },
        event);
    if (!applied) later.push_back(std::move(event));
  }
  _queue = std::move(later);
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
