/*
 * Keeps a tree of nodes, each owned by its parent, in step with the state derived from it. A
 * changed transform marks the node and all below it stale, and world values are computed again
 * when next read. A changed switch or parent spreads activation through the subtree first and
 * tells the components afterwards.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace df {
namespace {

/// -1 when the node's children are mirrored, which reverses their turns.
float Handedness(const Node* node) {
  // The determinant covers the whole chain of ancestors, so two mirrorings cancel out.
  return node && node->worldTransform().determinant() < 0 ? -1.f : 1.f;
}

}  // namespace

void Node::SetLayer(int layer) {
  if (layer < 0 || layer >= Layers::kMaxCount) throw Error("{} cannot go on layer {}", Path(), layer);
  // Colliders watch the transform, and this is their cue to read the layer again.
  if (std::exchange(_layer, layer) != layer) InvalidateWorld();
}

void Node::SetLayer(std::string_view layerName) {
  SetLayer(Layers::Require(layerName));
}

bool Node::IsOnLayer(std::string_view layerName) const {
  return Layers::Name(_layer) == layerName;
}

void Node::SetActive(bool active) {
  if (std::exchange(_active, active) != active) RefreshActivation();
}

// The whole tree is switched before any callback runs, so every callback sees a consistent tree.
void Node::RefreshActivation() {
  std::vector<Component*> affected;
  SpreadActivation(affected);
  // These are raw pointers, so the components must outlive the callbacks; nodes are deleted only
  // at the end of a frame.
  for (Component* component : affected) component->FollowActivation();
}

void Node::SpreadActivation(std::vector<Component*>& affected) {
  // Without a parent a node comes out inactive, whatever its own switch says.
  const bool active = _active && _parent && _parent->_activeInHierarchy;
  // If this node's state stays the same, so does everything below it, and the walk can stop.
  if (std::exchange(_activeInHierarchy, active) == active) return;
  for (const auto& component : _components) affected.push_back(component.get());
  for (const auto& child : _children) child->SpreadActivation(affected);
}

void Node::Destroy() {
  // The exchange queues the node only once, however often this is called.
  if (!std::exchange(_doomed, true)) Scene::Get().DestroyLater(*this);
}

bool Node::isDoomed() const {
  return _doomed || (_parent && _parent->isDoomed());
}

bool Node::AcceptsTransform(bool finite) const {
  if (!finite) Log::Error("{} refused a position, rotation or scale that is not finite", Path());
  return finite;
}

void Node::SetPosition(const Vec3& position) {
  // An equal value returns early, so nobody is told of a change. NaN equals nothing and therefore
  // reaches the test for finite values.
  if (position == _position || !AcceptsTransform(IsFinite(position) && std::isfinite(position.z))) return;
  _position = position;
  InvalidateWorld();
}

void Node::SetRotation(float degrees) {
  if (degrees == _rotation || !AcceptsTransform(std::isfinite(degrees))) return;
  _rotation = degrees;
  InvalidateWorld();
}

void Node::SetScale(Vec2 scale) {
  if (scale == _scale || !AcceptsTransform(IsFinite(scale))) return;
  _scale = scale;
  InvalidateWorld();
}

float Node::worldRotation() const {
  // Below a mirrored parent at 30 degrees, a local rotation of 10 gives 30 - 10 = 20.
  return _parent ? _parent->worldRotation() + _rotation * Handedness(_parent) : _rotation;
}

Vec2 Node::worldScale() const {
  return _parent ? _parent->worldScale() * _scale : _scale;
}

void Node::SetWorldPosition(const Vec3& position) {
  if (!_parent) return SetPosition(position);
  const Vec2 local = _parent->worldTransform().Inverse().Apply(position);
  // Depths are not scaled: for a wanted 7 below a parent at 5, the local depth is 2. The call of
  // worldTransform() above has brought the parent's _worldDepth up to date.
  SetPosition(Vec3(local, position.z - _parent->_worldDepth));
}

void Node::SetWorldRotation(float degrees) {
  // Undoes worldRotation: for 20 below a mirrored parent at 30, (20 - 30) * -1 = 10.
  SetRotation(_parent ? (degrees - _parent->worldRotation()) * Handedness(_parent) : degrees);
}

// Below a stale node everything is stale already.
void Node::InvalidateWorld() {
  // Watchers hear only of the step from fresh to stale, so two moves without a read in between
  // make one call.
  if (std::exchange(_worldStale, true)) return;
  if (_transformWatched) {
    for (const auto& component : _components) {
      if (component->_watchesTransform) component->OnTransformChanged();
    }
  }
  for (const auto& child : _children) child->InvalidateWorld();
}

void Node::RefreshWorld() const {
  _world = Affine::From(_position, _rotation, _scale);
  _worldDepth = _position.z;
  if (_parent) {
    // This refreshes stale ancestors first, including the _worldDepth read next. It keeps the rule
    // that InvalidateWorld relies on: no fresh node lies below a stale one.
    _world = _parent->worldTransform() * _world;
    _worldDepth += _parent->_worldDepth;
  }
  _worldStale = false;
}

void Node::SetParent(Node* parent, bool keepWorldPosition) {
  Node& newParent = parent ? *parent : Scene::Get().root();
  if (&newParent == _parent) return;
  if (!_parent) throw Error("{} is a template; instantiate it first", Path());
  // Otherwise the node would end up owned by its own subtree, cut off from the scene.
  if (newParent.IsWithin(*this)) throw Error("{} cannot become a child of {}", Path(), newParent.Path());

  // These must be read before Detach, while the old parent still counts. Reading also makes the
  // node fresh, so that InvalidateWorld below does not return early.
  const Vec3 oldPosition = worldPosition();
  const float oldRotation = worldRotation();
  const Vec2 oldScale = worldScale();
  newParent._children.push_back(Detach());
  _parent = &newParent;
  InvalidateWorld();
  if (keepWorldPosition) {
    SetWorldPosition(oldPosition);
    SetWorldRotation(oldRotation);
    // A world scale of 2 under a parent of 4 becomes 0.5. Under a parent scaled to zero the
    // quotient is not finite, and the local scale stays.
    if (const Vec2 scale = oldScale / newParent.worldScale(); IsFinite(scale)) SetScale(scale);
  }
  for (int i = 0; i < componentCount(); ++i) component(i).OnParentChanged(keepWorldPosition);
  // Comes last, so components that wake or sleep here already see the new place.
  RefreshActivation();
}

bool Node::IsWithin(const Node& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

Node& Node::Adopt(std::unique_ptr<Node> child) {
  Node& adopted = *_children.emplace_back(std::move(child));
  adopted._parent = this;
  adopted.InvalidateWorld();
  // Needs _parent, since activation is worked out from it.
  adopted.RefreshActivation();
  return adopted;
}

std::unique_ptr<Node> Node::Detach() {
  auto& siblings = _parent->_children;
  const auto place = siblings.begin() + siblingIndex();
  // Ownership is taken out before the erase, which would otherwise delete the node. The caller
  // must make sure that there is a parent.
  auto self = std::move(*place);
  siblings.erase(place);
  _parent = nullptr;
  return self;
}

std::vector<Node*> Node::Children() const {
  std::vector<Node*> children;
  children.reserve(_children.size());
  for (const auto& child : _children) children.push_back(child.get());
  return children;
}

int Node::siblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!_parent) return;
  const auto from = _parent->_children.begin() + siblingIndex();
  // Any index will do: BringToFront passes the largest int and gets the last place.
  const auto to = _parent->_children.begin() + std::clamp(index, 0, _parent->childCount() - 1);
  if (from < to) {
    // In A B C D, moving B to 2 turns B C into C B, giving A C B D. The other branch moves D to 1
    // by turning B C D into D B C.
    std::rotate(from, from + 1, to + 1);
  } else {
    std::rotate(to, from, from + 1);
  }
}

Node* Node::Find(std::string_view path) const {
  const auto slash = path.find('/');
  for (const auto& child : _children) {
    if (child->name == path.substr(0, slash)) {
      if (slash == std::string_view::npos) return child.get();
      // A Row without a Label does not end the search; it goes on below this child and then with
      // the next one.
      if (Node* found = child->Find(path.substr(slash + 1))) return found;
    }
    if (Node* found = child->Find(path)) return found;
  }
  return nullptr;
}

std::string Node::Path() const {
  return parent() ? parent()->Path() + "/" + name : name;
}

Component& Node::Add(const ComponentType& type) {
  Component& component = *_components.emplace_back(type.create());
  component._node = this;
  component._type = &type;
  // The node and type must be set by now, as an active node wakes the component here.
  component.FollowActivation();
  return component;
}

std::vector<Component*> Node::ComponentsInTree(Inactive inactive) const {
  std::vector<Component*> components;
  CollectComponents(inactive, components);
  return components;
}

void Node::CollectComponents(Inactive inactive, std::vector<Component*>& into) const {
  for (const auto& component : _components) into.push_back(component.get());
  for (const auto& child : _children) {
    // Tests the child's own switch, not its state in the hierarchy, so this also works in a tree
    // that is inactive as a whole. The starting node is not tested.
    if (child->_active || inactive == Inactive::Include) child->CollectComponents(inactive, into);
  }
}

void Node::ThrowMissing(const std::type_info& type) const {
  throw Error("{} has no {}", Path(), TypeName(type));
}

}  // namespace df
