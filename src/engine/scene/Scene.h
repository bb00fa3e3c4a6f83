#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/base/Service.h"
#include "engine/scene/Node.h"

namespace df {

/// The service that owns every node, steps the components and replaces one loaded scene by the next.
class Scene {
 public:
  Scene();
  static Scene& Get() { return Service<Scene>(); }

  /// An empty, active node under `parent`, or at the top level.
  static Node& CreateNode(std::string name, Node* parent = nullptr);

  /// At the end of this frame, replaces the scene by "Scenes/<name>.xml". If that file is faulty, the error
  /// is logged and the present scene stays.
  void Load(std::string name) { _requested = std::move(name); }
  const std::string& name() const { return _name; }
  /// Moves the node to the top level and spares it when scenes are loaded.
  void KeepAcrossLoads(Node& node);
  /// Owns deferred work that belongs to no node but must not outlive the loaded scene.
  const Object& lifetime() const { return *_lifetime; }

  /// The hidden parent of the top-level nodes: the place to search the whole scene from.
  Node& root() const { return *_root; }

 private:
  friend class Component;
  friend class Engine;
  friend class Node;
  friend void Retire(std::unique_ptr<Object> object);

  void Schedule(Component& component);
  void Run(ComponentType::Step step);
  void DestroyLater(Node& node) { _doomedNodes.emplace_back(&node); }
  void DestroyLater(Component& component) { _doomedComponents.emplace_back(&component); }
  void EndFrame();
  void Clear();

  void DestroyDoomed();
  static void ShutDown(const std::vector<Component*>& components);
  void LoadRequested();

  std::unique_ptr<Node> _root;
  std::unique_ptr<Object> _lifetime;
  std::string _name;
  std::optional<std::string> _requested;
  std::array<std::vector<Handle<Component>>, ComponentType::kStepCount> _scheduled;
  std::vector<Handle<Node>> _doomedNodes;
  std::vector<Handle<Component>> _doomedComponents;
  std::vector<std::unique_ptr<Object>> _retired;
};

}  // namespace df
