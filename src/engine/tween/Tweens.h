#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

namespace df {
class Node;
}

/// Starts tweens: `Tweens::Fade(*image, 0, 0.5f).OnComplete(Owned([this] { Hide(); }))`.
///
/// The first argument is the owner. A start value is read when the tween starts, after its delay or at its
/// place in a sequence. Times are seconds.
namespace df::Tweens {

/// What the others are built on: `begin` runs once at the start, `show` with the eased share of the way.
Tween Custom(const Object& owner, float time, std::function<void()> begin, std::function<void(float)> show);

/// Tweens a float, Vec2, Vec3 or Color through `get` and `set`, which may capture the owner.
template <class Get, class Set, class T = std::remove_cvref_t<std::invoke_result_t<Get&>>>
Tween Value(const Object& owner, Get get, Set set, std::type_identity_t<T> goal, float time) {
  const auto start = std::make_shared<T>();
  return Custom(
      owner, time, [start, get] { *start = get(); },
      [start, set, goal](float share) { set(share == 1 ? goal : LerpUnclamped(*start, goal, share)); });
}

/// Tweens a field of the owner.
template <class T>
Tween Field(const Object& owner, T& field, std::type_identity_t<T> goal, float time) {
  return Value(
      owner, [&field] { return field; }, [&field](const T& value) { field = value; }, goal, time);
}

/// An empty sequence, to be filled with Append and Join.
Tween Sequence(const Object& owner);
/// Runs `action` once after `time`, at the earliest in the next tween step.
Tween Delay(float time, Action action);

// Moves are relative to the parent unless they say World. A Vec2 goal leaves the depth alone.
Tween Move(Node& node, Vec2 goal, float time);
Tween Move(Node& node, const Vec3& goal, float time);
Tween MoveX(Node& node, float goal, float time);
Tween MoveY(Node& node, float goal, float time);
Tween MoveWorld(Node& node, Vec2 goal, float time);
Tween MoveWorld(Node& node, const Vec3& goal, float time);
Tween MoveWorldX(Node& node, float goal, float time);

Tween Scale(Node& node, Vec2 goal, float time);
Tween Scale(Node& node, float goal, float time);
Tween ScaleY(Node& node, float goal, float time);
/// Turns to exactly this angle, so from 0 to 360 is a whole turn.
Tween Rotate(Node& node, float degrees, float time);

/// The colour of a SpriteRenderer or a Graphic.
template <class Target>
Tween Tint(Target& target, Color goal, float time) {
  return Field(target, target.color, goal, time);
}

/// The opacity of a SpriteRenderer, a Graphic or a FadeGroup.
template <class Target>
Tween Fade(Target& target, float alpha, float time) {
  if constexpr (requires { target.color.a; }) {
    return Field(target, target.color.a, alpha, time);
  } else {
    return Field(target, target.alpha, alpha, time);
  }
}

/// The size of a sliced or tiled SpriteRenderer, or the size delta of a UiRect.
template <class Target>
Tween Size(Target& target, Vec2 goal, float time) {
  if constexpr (requires { target.sizeDelta(); }) {
    return Value(
        target, [&target] { return target.sizeDelta(); }, [&target](Vec2 to) { target.SetSizeDelta(to); },
        goal, time);
  } else {
    return Field(target, target.size, goal, time);
  }
}

/// The anchored position of a UiRect.
template <class Rect>
Tween MoveAnchored(Rect& rect, Vec2 goal, float time) {
  return Value(
      rect, [&rect] { return rect.anchoredPosition(); }, [&rect](Vec2 to) { rect.SetAnchoredPosition(to); },
      goal, time);
}

/// Kills every tween of that id, or of that owner.
void Kill(std::string_view id);
void Kill(const Object& owner);

/// The tweens that are playing or paused; a sequence counts as one.
int liveCount();
/// The engine's tween step.
void Update();

}  // namespace df::Tweens
