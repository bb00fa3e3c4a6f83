/*
 * Plays the game by touch with two fingers, the left for the stick and the right for firing and
 * taps. Steer and HoldFire are meant to be called again each frame, since Put counts its calls as
 * frames held down.
 */
#include "playthrough/Hands.h"

#include "battle/Scene_Game.h"
#include "core/controls/PressingButton.h"
#include "core/controls/VariableJoystick.h"
#include "support/Harness.h"

namespace df {
namespace {

constexpr float kStickThrow = 80;
/// A control that has not answered a thumb by then has dropped it, and is pressed afresh.
constexpr int kAnswerFrames = 4;
constexpr int kChargeFrames = 45;
constexpr int kFramesBetweenTaps = 10;

}  // namespace

void Hands::Steer(Vec2 direction) {
  const VariableJoystick& stick = *Scene_Game::Instance->joystick;
  const bool dropped = _left.framesDown > kAnswerFrames && !stick.pressed();
  if (direction == Vec2(0) || dropped) return Lift(_left);
  const Vec2 middle = _game.CenterOf(stick.background->node());
  // The first touch lands on the middle, and only a later call pushes the stick out by 80 times
  // the direction.
  Put(_left, _left.at ? middle + direction * kStickThrow : middle);
}

void Hands::HoldFire(bool on) {
  const PressingButton& button = *Scene_Game::Instance->attackButton;
  const bool dropped = _right.framesDown > kAnswerFrames && !button.pressing();
  // In charging mode the thumb lifts after 45 frames, and the next call presses again.
  const bool charged = button.chargingMode && _right.framesDown > kChargeFrames;
  if (!on || dropped || charged || !button.isActiveAndEnabled()) return Lift(_right);
  Put(_right, _game.CenterOf(button.node()));
}

void Hands::Tap(const Node& element) {
  const Vec2 point = _game.CenterOf(element);
  LetGo();
  // This frame separates the release from the new press of the same finger.
  _game.Step();
  Put(_right, point);
  _game.Step();
  Lift(_right);
  _game.Step(kFramesBetweenTaps);
}

void Hands::Wait(float seconds) {
  LetGo();
  _game.Run(seconds);
}

void Hands::LetGo() {
  Lift(_left);
  Lift(_right);
}

void Hands::Put(Thumb& thumb, Vec2 point) {
  if (thumb.at != point) _game.Touch(thumb.finger, point);
  thumb.at = point;
  ++thumb.framesDown;
}

void Hands::Lift(Thumb& thumb) {
  if (thumb.at) _game.Lift(thumb.finger, *thumb.at);
  // Clears the position and the count but keeps the finger's number.
  thumb = {thumb.finger};
}

}  // namespace df
