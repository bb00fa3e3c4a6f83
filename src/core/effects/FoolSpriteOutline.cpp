/*
 * Builds an outline from child nodes that carry white copies of the node's own sprite, each
 * shifted by `width` in its own direction. ShowOutline builds the copies when there are none and
 * otherwise only switches them on or off, so a changed sprite shows up only after ReloadOutline.
 * The order of _outlines follows kDirections, which ChangeWidth relies on.
 */
#include "core/effects/FoolSpriteOutline.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace df {
namespace {

constexpr char kCopyName[] = "Outline";
constexpr float kCopyDepth = 0.01f;
constexpr std::size_t kStraightDirections = 4;
// The straight directions come first, so that four copies use just those. Diagonals are not
// normalised: at width 2, {1, 1} shifts a copy by (2, 2).
const Vec2 kDirections[] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

}  // namespace

void FoolSpriteOutline::Describe(Fields& fields) {
  fields("width", width);
  fields("betterOutline", betterOutline);
  fields.Operation("ShowOutline", &FoolSpriteOutline::ShowOutline);
}

void FoolSpriteOutline::ShowOutline(bool show) {
  if (show && _outlines.empty()) MakeOutline();
  for (const auto& copy : _outlines) copy->node().SetActive(show);
}

void FoolSpriteOutline::ReloadOutline() {
  // Read before the rebuild, which replaces the copies. With no outline yet this is false, and the
  // new copies end up hidden.
  const bool shown = !_outlines.empty() && _outlines.front()->node().active();
  MakeOutline();
  ShowOutline(shown);
}

void FoolSpriteOutline::ChangeWidth(int value) {
  width = value;
  for (std::size_t i = 0; i < _outlines.size(); ++i) {
    _outlines[i]->node().SetPosition(Vec3(kDirections[i] * static_cast<float>(width), kCopyDepth));
  }
}

void FoolSpriteOutline::MakeOutline() {
  RemoveOutline();
  const auto& original = node().Require<SpriteRenderer>();
  while (_outlines.size() < (betterOutline ? std::size(kDirections) : kStraightDirections)) {
    auto& copy = Scene::CreateNode(kCopyName, &node()).Add<SpriteRenderer>();
    copy.sprite = original.sprite;
    copy.flipX = original.flipX;
    copy.flipY = original.flipY;
    copy.material = Material(Material::Shader::PlainWhite);
    _outlines.emplace_back(&copy);
  }
  ChangeWidth(width);
}

void FoolSpriteOutline::RemoveOutline() {
  for (Node* child : node().Children()) {
    if (child->name == kCopyName) child->Destroy();
  }
  _outlines.clear();
}

}  // namespace df
