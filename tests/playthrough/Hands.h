#pragma once

#include <optional>

#include "engine/base/Math.h"

namespace df {

class Harness;
class Node;

/// The bot's two thumbs. Everything that it does to the game goes through them, as touches.
class Hands {
 public:
  explicit Hands(Harness& game) : _game(game) {}

  // These two hold a thumb where it is until told otherwise, and take effect in the next frame.

  /// Zero lets go of the stick.
  void Steer(Vec2 direction);
  void HoldFire(bool on);

  /// Lets go of everything, taps the middle of an element, and waits as long as a person would before the
  /// next tap.
  void Tap(const Node& element);
  void Wait(float seconds);

 private:
  struct Thumb {
    int finger;
    std::optional<Vec2> at;
    int framesDown = 0;
  };

  void LetGo();
  void Put(Thumb& thumb, Vec2 point);
  void Lift(Thumb& thumb);

  Harness& _game;
  Thumb _left{1}, _right{2};
};

}  // namespace df
