#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/scene/Node.h"

namespace df {

/// Keeps idle copies of one template as its children, so that short-lived objects are reused.
/// Without a template, CreateInstance, Rent and Return throw an Error.
class InstancePool : public Component {
 public:
  /// An inactive copy: in the pool when `store` is set, else at the top level.
  Node& CreateInstance(bool store);
  /// The copy that has been idle longest, or a new one. The caller places and activates it.
  Node& Rent();
  void Return(Node& object);
  void Return(const Component& component) { Return(component.node()); }

  Node* GetTemplate() const { return _template; }
  /// Shows a count in the node's name.
  void RefreshName(int count);

  void Describe(Fields& fields) override;
  void Awake() override;

 private:
  void RequireTemplate() const;

  std::deque<Handle<Node>> _queue;
  Handle<Node> _template;
  int _initSize = 0;
  std::optional<std::string> _originName;
};

}  // namespace df
