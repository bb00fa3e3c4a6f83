/*
 * Works out interface rectangles from their parents and writes the result to the nodes' positions.
 * A box comes from the nearest rectangle above, less the margins, cut by the anchors and enlarged
 * by the size delta. The setters store a checked value and end in Place, which moves the node and
 * passes changed bounds down the tree. Because other code may move a node directly, the position
 * Place last left is remembered, and any difference is taken into the anchored position before
 * that is overwritten.
 */
#include "engine/ui/UiRect.h"

#include "engine/scene/Fields.h"

namespace df {
namespace {

constexpr std::pair<std::string_view, Anchors> kNamedAnchors[] = {
    {"top-left", {{0, 1}, {0, 1}}},
    {"top", {{0.5f, 1}, {0.5f, 1}}},
    {"top-right", {{1, 1}, {1, 1}}},
    {"left", {{0, 0.5f}, {0, 0.5f}}},
    {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
    {"right", {{1, 0.5f}, {1, 0.5f}}},
    {"bottom-left", {{0, 0}, {0, 0}}},
    {"bottom", {{0.5f, 0}, {0.5f, 0}}},
    {"bottom-right", {{1, 0}, {1, 0}}},
    {"stretch", {{0, 0}, {1, 1}}},
    {"top-stretch", {{0, 1}, {1, 1}}},
    {"center-stretch", {{0, 0.5f}, {1, 0.5f}}},
    {"bottom-stretch", {{0, 0}, {1, 0}}},
    {"stretch-left", {{0, 0}, {0, 1}}},
    {"stretch-center", {{0.5f, 0}, {0.5f, 1}}},
    {"stretch-right", {{1, 0}, {1, 1}}},
};

Vec2 PointOf(const Bounds& box, Vec2 fraction) {
  return box.min + box.size() * fraction;
}

// Looks through nodes without a rectangle, but stops at each rectangle found, since its own Place
// goes on below it if its bounds changed.
void PlaceChildren(const Node& node) {
  for (int i = 0; i < node.childCount(); ++i) {
    if (UiRect* rect = UiRect::Of(node.child(i))) {
      rect->Place();
    } else {
      PlaceChildren(node.child(i));
    }
  }
}

}  // namespace

Anchors TextCodec<Anchors>::Parse(std::string_view text) {
  std::vector<std::string_view> names;
  for (const auto& [name, anchors] : kNamedAnchors) {
    if (name == text) return anchors;
    names.push_back(name);
  }
  // Text without a digit can only be a misspelt name, so the error can list the known ones.
  if (text.find_first_of("0123456789") == std::string_view::npos) ThrowUnknownName(text, names);
  const auto n = ParseNumbers(text);
  return n.size() == 4 ? Anchors{{n[0], n[1]}, {n[2], n[3]}} : Anchors::At(FromText<Vec2>(text));
}

Insets TextCodec<Insets>::Parse(std::string_view text) {
  const auto n = ParseNumbers(text);
  if (n.size() == 4) return {n[0], n[1], n[2], n[3]};
  // With one number, front and back are the same; "10 20" gives 10 left and right, 20 top and
  // bottom.
  if (n.size() == 1 || n.size() == 2) return {n.front(), n.back(), n.front(), n.back()};
  throw Error("expected one, two or four numbers, not \"{}\"", text);
}

Spot TextCodec<Spot>::Parse(std::string_view text) {
  const auto anchors = FromText<Anchors>(text);
  // A stretched anchor gives its middle: "top-stretch" becomes (0.5, 1).
  return {(anchors.min + anchors.max) / 2.f};
}

UiRect* UiRect::Of(const Node& node) {
  for (int i = 0; i < node.componentCount(); ++i) {
    Component& component = node.component(i);
    // An exact type match is enough because the class is final, and it makes the cast valid.
    if (&component.componentType() == &kComponentType<UiRect>) return static_cast<UiRect*>(&component);
  }
  return nullptr;
}

void UiRect::Describe(Fields& fields) {
  fields("anchor", _anchors);
  fields("pivot", _pivot);
  fields("margins", _margins);
  fields("position", _anchoredPosition);
  fields("size", _sizeDelta);
  fields("placedAt", _placedAt);  // Or a copy would take its node's position for a move.
}

UiRect* UiRect::parentRect() const {
  for (const Node* above = node().parent(); above; above = above->parent()) {
    if (UiRect* rect = Of(*above)) return rect;
  }
  return nullptr;
}

Bounds UiRect::AnchorBox() const {
  const UiRect* parent = parentRect();
  const Bounds area = _margins.Shrink(parent ? parent->localBounds() : Bounds{});
  return {PointOf(area, _anchors.min), PointOf(area, _anchors.max)};
}

Vec2 UiRect::AnchorPoint() const {
  return PointOf(AnchorBox(), pivot());
}

Bounds UiRect::localBounds() const {
  // Equal anchors span nothing, which spares the walk up the parents. Otherwise, between anchors 0
  // and 1 in an area 200 wide, a delta of -20 gives a width of 180.
  const Vec2 size = _anchors.min == _anchors.max ? _sizeDelta : _sizeDelta + AnchorBox().size();
  return {-pivot() * size, (Vec2(1) - pivot()) * size};
}

Bounds UiRect::BoundsIn(const Node* space) const {
  Affine transform = node().worldTransform();
  if (space) transform = space->worldTransform().Inverse() * transform;
  return transform.Apply(localBounds());
}

bool UiRect::ContainsWorldPoint(Vec2 point) const {
  const Affine& transform = node().worldTransform();
  // A node scaled to nothing has no inverse, so it contains no point.
  return std::abs(transform.determinant()) > 1e-9f &&
         localBounds().Contains(transform.Inverse().Apply(point));
}

Vec2 UiRect::nodeDrift() const {
  return Vec2(node().position()) - _placedAt;
}

Vec2 UiRect::anchoredPosition() const {
  return _anchoredPosition + nodeDrift();
}

void UiRect::AbsorbNodeDrift() {
  _anchoredPosition += nodeDrift();
  _placedAt = node().position();
}

// Throws before the caller's assignment, so a refused value leaves the old one in its field.
Vec2 UiRect::Checked(Vec2 value) const {
  if (!IsFinite(value)) throw Error("{} refused a position or size that is not finite", node().Path());
  return value;
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
  // An unset pivot follows the anchors, so it must be pinned before they change.
  _pivot.fraction = pivot();
  _anchors = {Checked(min), Checked(max)};
  Place();
}

void UiRect::SetPivot(Vec2 pivot) {
  _pivot.fraction = Checked(pivot);
  Place();
}

void UiRect::SetAnchoredPosition(Vec2 position) {
  AbsorbNodeDrift();
  _anchoredPosition = Checked(position);
  Place();
}

void UiRect::SetSizeDelta(Vec2 sizeDelta) {
  _sizeDelta = Checked(sizeDelta);
  Place();
}

void UiRect::SetExtent(Axis axis, float extent) {
  Vec2 sizeDelta = _sizeDelta;
  sizeDelta[axis] = extent - AnchorBox().size()[axis];
  SetSizeDelta(sizeDelta);
}

void UiRect::SetSpan(Axis axis, float from, float extent) {
  AbsorbNodeDrift();
  Vec2 position = _anchoredPosition;
  // From 10 with extent 100 and pivot 0.5, the pivot belongs at 60; with the anchor point at 50,
  // the position becomes 10.
  position[axis] = from + extent * pivot()[axis] - AnchorPoint()[axis];
  // Stored without placing, so that SetExtent places position and size together.
  _anchoredPosition = Checked(position);
  SetExtent(axis, extent);
}

void UiRect::Place() {
  AbsorbNodeDrift();
  node().SetPosition(AnchorPoint() + _anchoredPosition);
  // From here on nodeDrift is zero until something else moves the node.
  _placedAt = node().position();

  const Bounds bounds = localBounds();
  const auto before = std::exchange(_placedBounds, bounds);
  // Rectangles below depend on this one's local bounds, not on where its node is, so a mere move
  // ends here.
  if (before == bounds) return;
  PlaceChildren(node());
  // The first placement has no earlier size to compare and fires nothing; a new pivot shifts the
  // bounds but not the size.
  if (before && before->size() != bounds.size()) onSizeChanged();
}

void UiRect::OnParentChanged(bool keptWorldPosition) {
  // The node is already where it should be, so the anchored position is derived from it. Otherwise
  // the old anchored position is applied under the new parent.
  if (keptWorldPosition) {
    _placedAt = node().position();
    _anchoredPosition = _placedAt - AnchorPoint();
  }
  Place();
}

}  // namespace df
