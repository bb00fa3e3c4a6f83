/*
 * Finds visible nodes by path and turns gestures on a node into gestures at screen points, which
 * the overloads that take points carry out.
 */
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "support/Harness.h"

namespace df {
namespace {

// Searches depth first and skips whatever lies under an inactive node. Each name may match at any
// depth below the one before, so "A/C" also finds A/B/C. When the rest of a path fails under one
// match, the search goes on to others.
Node* FindActive(const Node& scope, std::string_view path) {
  const auto slash = path.find('/');
  for (Node* child : scope.Children()) {
    if (!child->active()) continue;
    if (child->name == path.substr(0, slash)) {
      if (slash == std::string_view::npos) return child;
      if (Node* found = FindActive(*child, path.substr(slash + 1))) return found;
    }
    if (Node* found = FindActive(*child, path)) return found;
  }
  return nullptr;
}

}  // namespace

Node& Harness::FindShowing(std::string_view path) const {
  if (Node* found = FindShowingIfAny(path)) return *found;
  throw Error("no node \"{}\" is showing", path);
}

Node* Harness::FindShowingIfAny(std::string_view path) const {
  return FindActive(Scene::Get().root(), path);
}

Vec2 Harness::CenterOf(const Node& element) const {
  return Canvas::ScreenBounds(element).center();
}

void Harness::Click(const Node& element) {
  if (!element.activeInHierarchy()) throw Error("{} is not showing", element.Path());
  Click(CenterOf(element));
}

void Harness::Drag(const Node& element, Vec2 distance, int frames) {
  const Vec2 from = CenterOf(element);
  // At 2 pixels per unit, a distance of {10, 0} moves the pointer 20 pixels.
  Drag(from, from + distance * Screen::pixelsPerUnit(), frames);
}

}  // namespace df
