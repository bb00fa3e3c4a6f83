/*
 * Lends out copies of a template through a first-in, first-out queue. Return switches an object
 * off and makes it a child of the pool; Rent changes neither its parent nor its active state.
 */
#include "core/pools/InstancePool.h"

#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"

namespace df {

void InstancePool::Describe(Fields& fields) {
  fields("template", _template);
  fields("initSize", _initSize);
}

void InstancePool::Awake() {
  if (!_template) return;
  _originName = node().name;
  // Switched off before the copying, so that the copies start inactive too.
  _template->SetActive(false);
  for (int i = 0; i < _initSize; ++i) CreateInstance(true);
}

Node& InstancePool::CreateInstance(bool store) {
  RequireTemplate();
  Node& copy = Instantiate(_template);
  if (store) Return(copy);
  return copy;
}

Node& InstancePool::Rent() {
  RequireTemplate();
  while (!_queue.empty()) {
    Node* idle = _queue.front();
    _queue.pop_front();
    // The handle of a destroyed node reads as null; such entries are dropped on the way.
    if (idle) return *idle;
  }
  return CreateInstance(false);
}

void InstancePool::Return(Node& object) {
  RequireTemplate();
  _queue.emplace_back(&object);
  object.SetParent(&node(), true);
  object.SetActive(false);
}

void InstancePool::RefreshName(int count) {
  // Remembered once, so that a later count replaces the earlier one instead of being added behind
  // it.
  if (!_originName) _originName = node().name;
  node().name = fmt::format("{} ({})", *_originName, count);
}

void InstancePool::RequireTemplate() const {
  if (!_template) throw Error("InstancePool is not initialized!");
}

}  // namespace df
