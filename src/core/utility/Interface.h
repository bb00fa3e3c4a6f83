#pragma once

#include <string_view>

#include "engine/base/Math.h"

namespace df {
class Animator;
class Camera;
class Component;
class Image;
class Node;
class UiRect;
struct Sprite;
}  // namespace df

namespace df::Utility {

/// -1 without a sprite.
float GetWidth(const Sprite* sprite);
float GetHeight(const Sprite* sprite);

/// Gives the image its sprite's size times `scale`; nothing without a sprite.
void MakeOriginSize(Image& image, float scale = 1);
void SetAlpha(Image& image, float alpha);
void SetColor(Image& image, Color color);
/// Enables the image, unless there is no sprite and `disableWhenSpriteNull` is set.
void SetSprite(Image& image, const Sprite* sprite, bool disableWhenSpriteNull);

/// These overwrite the node's whole scale.
void SetFlipX(const Component& component, bool set);
void SetFlipY(const Component& component, bool set);
void SetLocalScale(Node& node, Vec2 scale);
void SetLocalScaleOne(Node& node);

void SetPivotAndAnchors(UiRect& rect, Vec2 v);
/// The size delta, plus the parent's Size on each stretched axis.
Vec2 Size(const UiRect& rect);

bool HasParameter(const Animator& animator, std::string_view paramName);

/// Tells ToScaledPosition what to scale between. Until then it assumes a 1280 x 720 canvas over the whole
/// view.
void RegisterScaling(UiRect& canvas, Camera& camera);
/// A screen position in the units of the battle's interface.
Vec2 ToScaledPosition(Vec2 position);

}  // namespace df::Utility
