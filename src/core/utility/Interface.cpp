/*
 * Small operations on interface elements, most of which pass straight to the image, rectangle or
 * node they are given. The exception is the scaling pair: RegisterScaling stores a canvas and a
 * camera in one shared Scaling service, and ToScaledPosition reads it back at each call. A later
 * registration therefore replaces the earlier one for all callers.
 */
#include "core/utility/Interface.h"

#include "engine/animation/Animator.h"
#include "engine/base/Service.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace df::Utility {
namespace {

struct Scaling {
  Handle<UiRect> canvas;
  Handle<Camera> camera;
};

}  // namespace

float GetWidth(const Sprite* sprite) {
  return sprite ? sprite->size.x : -1;
}

float GetHeight(const Sprite* sprite) {
  return sprite ? sprite->size.y : -1;
}

void MakeOriginSize(Image& image, float scale) {
  if (image.sprite) image.node().Require<UiRect>().SetSizeDelta(image.sprite->size * scale);
}

void SetAlpha(Image& image, float alpha) {
  image.color.a = alpha;
}

void SetColor(Image& image, Color color) {
  image.color = color;
}

void SetSprite(Image& image, const Sprite* sprite, bool disableWhenSpriteNull) {
  image.sprite = sprite;
  image.SetEnabled(sprite || !disableWhenSpriteNull);
}

void SetFlipX(const Component& component, bool set) {
  component.node().SetScale(Vec2(set ? -1 : 1, 1));
}

void SetFlipY(const Component& component, bool set) {
  component.node().SetScale(Vec2(1, set ? -1 : 1));
}

void SetLocalScale(Node& node, Vec2 scale) {
  node.SetScale(scale);
}

void SetLocalScaleOne(Node& node) {
  node.SetScale(1);
}

void SetPivotAndAnchors(UiRect& rect, Vec2 v) {
  rect.SetPivot(v);
  // Equal anchors stretch neither axis, so Size then returns the size delta alone.
  rect.SetAnchors(v, v);
}

Vec2 Size(const UiRect& rect) {
  const UiRect* parent = rect.node().parent() ? UiRect::Of(*rect.node().parent()) : nullptr;
  Vec2 size = rect.sizeDelta();
  for (const Axis axis : {kAxisX, kAxisY}) {
    // On a stretched axis the delta is relative to the parent: a delta of -20 under a parent 800
    // wide gives 780. The recursion ends at a rectangle that is not stretched or has no parent
    // rectangle.
    if (parent && rect.anchorMin()[axis] != rect.anchorMax()[axis]) size[axis] += Size(*parent)[axis];
  }
  return size;
}

bool HasParameter(const Animator& animator, std::string_view paramName) {
  return animator.HasParameter(paramName);
}

void RegisterScaling(UiRect& canvas, Camera& camera) {
  Service<Scaling>() = {&canvas, &camera};
}

Vec2 ToScaledPosition(Vec2 position) {
  const auto& [canvas, camera] = Service<Scaling>();
  const Vec2 units = canvas ? canvas->size() : Screen::kReferenceSize;
  const Vec2 pixels = camera ? Vec2(camera->pixelWidth(), camera->pixelHeight()) : Screen::size();
  // One factor serves both axes, so directions are kept. A 1280 x 720 canvas over 2560 x 1440
  // pixels gives 2000 / 4000 = 0.5.
  return position * ((units.x + units.y) / (pixels.x + pixels.y));
}

}  // namespace df::Utility
