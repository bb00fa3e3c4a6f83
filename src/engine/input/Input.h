#pragma once

#include <bitset>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Service.h"

namespace df {

// clang-format off
/// The keys that the game knows, and the mouse buttons.
enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  Space, Tab, Escape, Return, Backspace, Delete, Home, End, LeftShift,
  MouseLeft, MouseRight, MouseMiddle,
  Count
};
// clang-format on

/// A finger on the screen, or the mouse while its left button is down. It has one phase a frame, so even the
/// quickest tap is seen to begin in one frame and to end in a later one.
struct Pointer {
  enum class Phase { Began, Held, Ended };
  static constexpr int kMouse = -1;

  int id = kMouse;
  Phase phase = Phase::Began;
  Vec2 position;
  /// How far it moved in this frame.
  Vec2 delta;
};

/// One step of typing: some text, or else a key that went down or repeated.
struct Keystroke {
  std::string text;
  Key key = Key::None;
};

/// What the window, or a test, reports.
namespace InputEvent {

struct KeyChange {
  Key key;
  bool down;
};
struct MouseMove {
  Vec2 position;
};
struct Wheel {
  Vec2 notches;
};
/// A finger that is down at this place, or has lifted there. Ids are 0 or more.
struct Touch {
  int id;
  Vec2 position;
  bool down;
};
struct Text {
  std::string text;
};
struct Composition {
  std::string text;
};

using Any = std::variant<KeyChange, MouseMove, Wheel, Touch, Text, Composition>;

}  // namespace InputEvent

/// The state of keys, mouse and fingers in this frame. Positions are screen points (see Screen.h).
///
/// An edge (Pressed, Released) lasts one frame. Inside FixedUpdate it is shown to exactly one physics step
/// instead, however many or few of those the frame has; edges made while time stands still are not kept for
/// later.
class Input {
 public:
  static bool Held(Key key) { return Get()._held[Index(key)] && !Get()._taken[Index(key)]; }
  static bool Pressed(Key key) { return edges().pressed[Index(key)] && !Get()._taken[Index(key)]; }
  static bool Released(Key key) { return edges().released[Index(key)] && !Get()._taken[Index(key)]; }
  /// For a panel that acts on a key: from now on the key reads as up to everyone, until it has been released,
  /// so the press that closes the panel does not also reach what lies behind it.
  static void Take(Key key) { Get()._taken.set(Index(key)); }
  /// Still down after its press was taken.
  static bool Spent(Key key) { return Get()._held[Index(key)] && Get()._taken[Index(key)]; }
  /// A finger or the left mouse button went down.
  static bool PointerPressed() { return edges().pointerPressed; }
  /// The left mouse button went down, or the finger that is first in the list.
  static bool PrimaryPressed() { return edges().primaryPressed; }

  static Vec2 mousePosition() { return Get()._mousePosition; }
  /// Notches turned in this frame; y is positive away from the user.
  static Vec2 wheel() { return Get()._wheel; }
  /// Oldest first, including those that ended in this frame.
  static std::span<const Pointer> pointers() { return Get()._pointers; }

  /// This frame's typing, in order.
  static std::span<const Keystroke> typed() { return Get()._typed; }
  /// The unfinished syllable of an input method; it arrives in `typed` once it is complete.
  static const std::string& composition() { return Get()._composition; }
  /// Turns text entry and the input method on, for a field that covers `area` of the screen.
  static void StartTextInput(const Bounds& area) { Get()._textArea = area; }
  static void StopTextInput();
  static const std::optional<Bounds>& textArea() { return Get()._textArea; }

  /// It takes effect at the start of the next frame.
  static void Send(InputEvent::Any event) { Get()._queue.push_back(std::move(event)); }

 private:
  friend class Engine;
  using Keys = std::bitset<static_cast<std::size_t>(Key::Count)>;
  struct Edges {
    Keys pressed, released;
    bool pointerPressed = false, primaryPressed = false;
  };

  static Input& Get() { return Service<Input>(); }
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  static const Edges& edges();

  void BeginFrame();
  void ApplyQueue();
  void EndPhysicsStep() { _stepEdges = {}; }

  // Each returns false when the event has to wait for the next frame.
  bool Apply(const InputEvent::KeyChange& event);
  bool Apply(const InputEvent::MouseMove& event);
  bool Apply(const InputEvent::Wheel& event);
  bool Apply(const InputEvent::Touch& event);
  bool Apply(const InputEvent::Text& event);
  bool Apply(const InputEvent::Composition& event);

  std::deque<InputEvent::Any> _queue;
  Keys _held, _taken;
  Edges _frameEdges, _stepEdges;
  Vec2 _mousePosition, _wheel;
  std::vector<Pointer> _pointers;
  std::vector<Keystroke> _typed;
  std::string _composition;
  std::optional<Bounds> _textArea;
};

}  // namespace df
