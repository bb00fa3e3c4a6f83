/*
 * Follows each finger and the mouse in a Track and sends events to the nodes under them. MoveTo
 * casts at the new position and updates what is hovered, and Follow then runs Press, Drag or
 * Release on that fresh target. Press stores its receivers in the Track, so that drags and the
 * release go to them rather than to whatever lies under the pointer by then.
 */
#include "engine/ui/Pointers.h"

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace df {
namespace {

/// In interface units.
constexpr float kDragThreshold = 10;
/// A mouse that lies still is only now and then checked for what has come under it.
constexpr int kIdleHoverFrames = 10;

/// Orders canvases as they are painted.
auto PaintOrder(const Canvas* canvas) {
  // Paths compare index by index and a prefix sorts first: {0, 2} comes before its descendant {0,
  // 2, 1}, and that before {0, 3}.
  std::vector<int> placeInTree;
  for (const Node* node = &canvas->node(); node; node = node->parent()) {
    placeInTree.insert(placeInTree.begin(), node->siblingIndex());
  }
  const bool onScreen = canvas->drawsOnScreen();
  // World canvases sort before screen ones. Within one sortingOrder the larger z is painted first:
  // 5 gives -5 and comes before 2, which gives -2.
  return std::tuple(onScreen, canvas->sortingOrder, onScreen ? 0 : -canvas->node().worldPosition().z,
                    placeInTree);
}

template <class Handler>
Handler* AsHandler(Component& component) {
  return component.isActiveAndEnabled() ? dynamic_cast<Handler*>(&component) : nullptr;
}

/// The first node from `node` upwards that takes this kind of event.
template <class Handler>
Node* FindReceiver(Node* node) {
  for (; node; node = node->parent()) {
    for (int i = 0; i < node->componentCount(); ++i) {
      if (AsHandler<Handler>(node->component(i))) return node;
    }
  }
  return nullptr;
}

template <class Handler>
void Send(Node* node, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
  // A null node gets nothing, so callers can pass on a receiver that was not found.
  for (int i = 0; node && i < node->componentCount(); ++i) {
    Component& component = node->component(i);
    if (auto* handler = AsHandler<Handler>(component))
      component.Guard("pointer event", [&] { (handler->*method)(event); });
  }
}

bool Holds(const std::vector<Handle<Node>>& nodes, const Node* node) {
  return std::ranges::find(nodes, node, &Handle<Node>::get) != nodes.end();
}

}  // namespace

Vec2 PointerEvent::PositionIn(const Node& node) const {
  return (Canvas::WorldToScreen(node) * node.worldTransform()).Inverse().Apply(position);
}

std::vector<Node*> Pointers::Cast(Vec2 screenPoint) {
  std::map<decltype(PaintOrder(nullptr)), std::vector<Node*>> byCanvas;
  for (const Canvas* canvas : Canvas::All()) {
    std::vector<Node*> hits;
    canvas->Cast(screenPoint, hits);
    if (!hits.empty()) byCanvas[PaintOrder(canvas)] = std::move(hits);
  }
  std::vector<Node*> all;
  // Hits a1, a2 on the back canvas and b1 on the front one become b1, a2, a1.
  for (const auto& [order, hits] : byCanvas) all.insert(all.begin(), hits.rbegin(), hits.rend());
  return all;
}

Vec2 Pointers::position() {
  const auto pointers = Input::pointers();
  return pointers.empty() ? Input::mousePosition() : pointers.front().position;
}

void Pointers::Update() {
  for (const Pointer& pointer : Input::pointers()) Follow(pointer);
  FollowFreeMouse();
}

void Pointers::Follow(const Pointer& pointer) {
  Track& track = _tracks[pointer.id];
  track.event.pointerId = pointer.id;
  MoveTo(track, pointer.position);
  // The move above has already set the target that Press needs. A new track's delta is measured
  // from the origin, so Press clears it.
  if (pointer.phase == Pointer::Phase::Began) return Press(track);

  if (track.event.delta != Vec2(0)) Drag(track);
  if (pointer.phase != Pointer::Phase::Ended) return;
  Release(track);
  if (pointer.id != Pointer::kMouse) {
    Hover(track, nullptr);
    _tracks.erase(pointer.id);
  }
}

void Pointers::FollowFreeMouse() {
  Track& track = _tracks[Pointer::kMouse];
  const bool turned = Input::wheel() != Vec2(0);
  const bool recheck = track.event.position != Vec2(0) && Time::frame() % kIdleHoverFrames == 0;
  if (turned || recheck || Input::mousePosition() != track.event.position) {
    if (!Input::Held(Key::MouseLeft)) MoveTo(track, Input::mousePosition());
  }
  if (!turned) return;
  // A copy, so that the notches do not stay in the track for later events.
  PointerEvent event = track.event;
  event.wheel = Input::wheel();
  Send(FindReceiver<WheelHandler>(event.target), &WheelHandler::OnWheel, event);
}

void Pointers::MoveTo(Track& track, Vec2 position) {
  track.event.delta = position - track.event.position;
  track.event.position = position;
  const auto hits = Cast(position);
  Hover(track, hits.empty() ? nullptr : hits.front());
}

void Pointers::Hover(Track& track, Node* target) {
  track.event.target = target;
  std::vector<Handle<Node>> chain;
  for (Node* node = target; node; node = node->parent()) chain.emplace_back(node);
  const auto before = std::exchange(track.hovered, chain);
  // A panel in both chains gets neither event when the pointer passes between two of its children.
  for (Node* node : before) {
    if (!Holds(chain, node)) Send(node, &HoverHandler::OnPointerExit, track.event);
  }
  for (Node* node : chain) {
    if (!Holds(before, node)) Send(node, &HoverHandler::OnPointerEnter, track.event);
  }
}

void Pointers::Press(Track& track) {
  PointerEvent& event = track.event;
  event.pressPosition = event.position;
  event.delta = Vec2(0);
  // The two may differ: a button can take the press while a list around it takes the drag.
  track.pressed = FindReceiver<PressHandler>(event.target);
  track.grabbed = FindReceiver<DragHandler>(event.target);
  Send(track.pressed, &PressHandler::OnPointerDown, event);
  Send(track.grabbed, &DragHandler::OnGrab, event);
}

void Pointers::Drag(Track& track) {
  const PointerEvent& event = track.event;
  if (!track.grabbed) return;
  if (!track.dragging) {
    // At 2 pixels per unit the drag starts 20 pixels from the press; after that the distance no
    // longer matters.
    if (glm::distance(event.position, event.pressPosition) < kDragThreshold * Screen::pixelsPerUnit()) return;
    track.dragging = true;
    // A different node loses its press here, which also rules out its click; the same node keeps
    // it until the release.
    if (track.pressed != track.grabbed)
      Send(std::exchange(track.pressed, nullptr), &PressHandler::OnPointerUp, event);
    Send(track.grabbed, &DragHandler::OnBeginDrag, event);
  }
  Send(track.grabbed, &DragHandler::OnDrag, event);
}

void Pointers::Release(Track& track) {
  const PointerEvent& event = track.event;
  Node* pressed = std::exchange(track.pressed, nullptr);
  Node* grabbed = std::exchange(track.grabbed, nullptr);
  Send(pressed, &PressHandler::OnPointerUp, event);
  if (std::exchange(track.dragging, false)) {
    Send(grabbed, &DragHandler::OnEndDrag, event);
  } else if (pressed == FindReceiver<PressHandler>(event.target)) {
    // Receivers are compared, not targets, so a press on a button's label and a release on its
    // background still click it.
    Send(pressed, &PressHandler::OnPointerClick, event);
  }
}

}  // namespace df
