#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace df {

enum class Inactive { Skip, Include };

/// A named place in the scene's tree, with a transform, components and ordered children.
///
/// Nodes are made by `Scene::CreateNode` and `Instantiate`, and deleted only at the end of a frame.
class Node final : public Object {
 public:
  explicit Node(std::string name) : name(std::move(name)) {}

  std::string name;
  std::string tag;

  int layer() const { return _layer; }
  void SetLayer(int layer);
  void SetLayer(std::string_view layerName);
  bool IsOnLayer(std::string_view layerName) const;

  /// The node's own switch; it counts only while every ancestor's is on too.
  bool active() const { return _active; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  /// Removes the node with all below it at the end of the frame; until then it works as before.
  void Destroy();
  /// Whether it or an ancestor will go at the end of this frame.
  bool isDoomed() const;

  // Position, rotation (degrees, counter-clockwise) and scale are relative to the parent. Depths add up along
  // the tree, unscaled. The setters that take a Vec2 keep the depth; all refuse values that are not finite.

  const Vec3& position() const { return _position; }
  float rotation() const { return _rotation; }
  Vec2 scale() const { return _scale; }
  void SetPosition(const Vec3& position);
  void SetPosition(Vec2 position) { SetPosition(Vec3(position, _position.z)); }
  void SetDepth(float z) { SetPosition(Vec3(_position.x, _position.y, z)); }
  void SetRotation(float degrees);
  void SetScale(Vec2 scale);
  void SetScale(float scale) { SetScale(Vec2(scale)); }

  const Affine& worldTransform() const {
    if (_worldStale) RefreshWorld();
    return _world;
  }
  Vec3 worldPosition() const {
    const Vec2 point = worldTransform().origin;
    return {point, _worldDepth};
  }
  /// A mirrored ancestor reverses the turns below it.
  float worldRotation() const;
  /// The product of the scales along the tree, negative on a mirrored axis.
  Vec2 worldScale() const;
  void SetWorldPosition(const Vec3& position);
  void SetWorldPosition(Vec2 position) { SetWorldPosition(Vec3(position, worldPosition().z)); }
  void SetWorldRotation(float degrees);

  /// Null at the top level.
  Node* parent() const { return _parent && !_parent->_isSceneRoot ? _parent : nullptr; }
  /// Becomes the last child of `parent`, or of the top level when that is null.
  void SetParent(Node* parent, bool keepWorldPosition);
  /// True for `ancestor` itself too.
  bool IsWithin(const Node& ancestor) const;

  int childCount() const { return static_cast<int>(_children.size()); }
  Node& child(int index) const { return *_children.at(index); }
  /// A copy, so the tree may change while it is walked.
  std::vector<Node*> Children() const;

  /// Later siblings draw over earlier ones at the same depth.
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void BringToFront() { SetSiblingIndex(std::numeric_limits<int>::max()); }

  /// The first descendant with exactly this name, depth first; "Row/Label" looks for Label below Row.
  Node* Find(std::string_view path) const;
  /// "Game/Battle/Player", for messages.
  std::string Path() const;

  /// On an active node the component wakes at once, with its default fields.
  template <class T>
  T& Add() {
    return static_cast<T&>(Add(kComponentType<T>));
  }
  Component& Add(const ComponentType& type);

  int componentCount() const { return static_cast<int>(_components.size()); }
  Component& component(int index) const { return *_components.at(index); }

  /// The first component that is a T, or null. T may be an interface.
  template <class T>
  T* Get() const {
    for (const auto& component : _components) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

  /// Like Get, but throws an Error that names the node.
  template <class T>
  T& Require() const {
    if (auto* found = Get<T>()) return *found;
    ThrowMissing(typeid(T));
  }

  template <class T>
  T& GetOrAdd() {
    auto* found = Get<T>();
    return found ? *found : Add<T>();
  }

  /// Looks on this node, then on its ancestors.
  template <class T>
  T* GetInParents() const {
    for (const Node* node = this; node; node = node->_parent) {
      if (auto* found = node->Get<T>()) return found;
    }
    return nullptr;
  }

  /// Looks on this node and below it, depth first. `inactive` is about descendants that are switched off.
  template <class T>
  std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
    std::vector<T*> all;
    for (Component* component : ComponentsInTree(inactive)) {
      if (auto* found = dynamic_cast<T*>(component)) all.push_back(found);
    }
    return all;
  }

  template <class T>
  T* GetInChildren(Inactive inactive = Inactive::Skip) const {
    const auto all = GetAllInChildren<T>(inactive);
    return all.empty() ? nullptr : all.front();
  }

  /// Takes over a tree that belongs to no parent yet; its components wake if this node is active.
  Node& Adopt(std::unique_ptr<Node> child);

 private:
  friend class Component;
  friend class Scene;

  std::vector<Component*> ComponentsInTree(Inactive inactive) const;
  void CollectComponents(Inactive inactive, std::vector<Component*>& into) const;
  std::unique_ptr<Node> Detach();
  void RefreshActivation();
  void SpreadActivation(std::vector<Component*>& affected);
  void InvalidateWorld();
  void RefreshWorld() const;
  bool AcceptsTransform(bool finite) const;
  [[noreturn]] void ThrowMissing(const std::type_info& type) const;

  Node* _parent = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<Node>> _children;

  Vec3 _position{0};
  float _rotation = 0;
  Vec2 _scale{1};
  mutable Affine _world;
  mutable float _worldDepth = 0;
  mutable bool _worldStale = true;

  int _layer = 0;
  bool _active = true;
  bool _activeInHierarchy = false;
  bool _doomed = false;
  bool _survivesSceneLoads = false;
  bool _transformWatched = false;
  bool _isSceneRoot = false;
};

}  // namespace df
