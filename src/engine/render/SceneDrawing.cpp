/*
 * Draws the scene in two passes. A survey first walks the tree, skipping inactive children, and
 * collects what is to be drawn in tree order; then each list is sorted and drawn. A sorting group
 * is one entry holding a list of its own, which is sorted by the same rule when its turn comes.
 * The screen list follows the world list, after the space has been changed from the camera's to
 * interface units.
 */
#include "engine/render/SceneDrawing.h"

#include "engine/render/BlurSource.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace df {
namespace {

/// A renderer, or else a sorting group with its members.
struct Entry {
  int sortingOrder;
  float depth;
  Renderer* renderer;
  std::vector<Entry> members;
};

/// What the active part of the scene has to draw, in the order of the tree.
struct Survey {
  std::vector<Entry> world, screen;
  float blurStrength = 0;

  void Visit(const Node& node) {
    const SortingGroup* group = nullptr;
    // World entries from this index on come from this node and its descendants, which is just what
    // a group here has to enclose. No such mark is kept for `screen`, so groups do not affect what
    // is drawn there.
    const std::size_t firstOwn = world.size();
    for (int i = 0; i < node.componentCount(); ++i) {
      Component& component = node.component(i);
      if (!component.isActiveAndEnabled()) continue;
      // The exact type is compared here, so a subclass of SortingGroup would not count as a group.
      // Renderers are meant to be subclassed and need the dynamic_cast.
      if (typeid(component) == typeid(SortingGroup)) {
        group = static_cast<SortingGroup*>(&component);
      } else if (typeid(component) == typeid(BlurSource)) {
        blurStrength = std::max(blurStrength, static_cast<BlurSource&>(component).config.strength);
      } else if (auto* renderer = dynamic_cast<Renderer*>(&component)) {
        Add(*renderer);
      }
    }
    for (int i = 0; i < node.childCount(); ++i) {
      if (const Node& child = node.child(i); child.active()) Visit(child);
    }
    // This must wait for the children, whose entries belong to the group too. Groups further down
    // are already closed by now and go in as single entries.
    if (group) Enclose(*group, firstOwn);
  }

  void Add(Renderer& renderer) {
    if (renderer.drawsOnScreen()) {
      screen.push_back({renderer.sortingOrder, 0, &renderer});
    } else {
      world.push_back({renderer.sortingOrder, renderer.node().worldPosition().z, &renderer});
    }
  }

  /// Replaces the entries from `first` on by one for their group.
  void Enclose(const SortingGroup& group, std::size_t first) {
    std::vector<Entry> members(std::make_move_iterator(world.begin() + first),
                               std::make_move_iterator(world.end()));
    world.resize(first);
    world.push_back({group.sortingOrder, group.node().worldPosition().z, nullptr, std::move(members)});
  }
};

void DrawInOrder(const std::vector<Entry>& entries, DrawList& list) {
  std::vector<const Entry*> order;
  order.reserve(entries.size());
  for (const Entry& entry : entries) order.push_back(&entry);
  // The sort must be stable, since entries equal in order and depth keep their tree order. With
  // (order, depth), the entries (1, 9), (0, 1), (0, 5) are drawn as (0, 5), (0, 1), (1, 9).
  // Sorting pointers avoids moving the nested lists.
  std::ranges::stable_sort(order, [](const Entry* a, const Entry* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->depth > b->depth;
  });

  for (const Entry* entry : order) {
    if (Renderer* renderer = entry->renderer) {
      // Guard logs a std::exception and returns, so DropClips is reached and the remaining
      // renderers still draw when one fails halfway.
      renderer->Guard("Draw", [&] { renderer->Draw(list); });
      list.DropClips();
    } else {
      DrawInOrder(entry->members, list);
    }
  }
}

}  // namespace

void DrawScene(DrawList& list) {
  Survey survey;
  survey.Visit(Scene::Get().root());

  const Camera* camera = Camera::Main();
  const float scale = Screen::pixelsPerUnit();
  // The list is reset even without a camera, with black behind it, and the screen part is still
  // drawn. Blur strength is scaled from units to pixels: 3 becomes 6 on a view 1440 pixels high.
  list.Reset(Screen::size(), camera ? camera->backgroundColor : Color{0, 0, 0}, survey.blurStrength * scale);
  if (camera) {
    list.SetSpace(camera->WorldToScreen());
    DrawInOrder(survey.world, list);
  }
  list.SetSpace(Affine::From({}, 0, Screen::size() / Screen::kReferenceSize));
  DrawInOrder(survey.screen, list);
}

}  // namespace df
