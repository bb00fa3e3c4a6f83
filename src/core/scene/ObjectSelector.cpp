/*
 * Keeps one shared map from keys to nodes, which Awake fills and the static Get reads.
 */
#include "core/scene/ObjectSelector.h"

#include "engine/base/Service.h"
#include "engine/scene/Fields.h"

namespace df {
namespace {

struct SelectedObjects {
  std::map<std::string, Handle<Node>> byKey;
};

}  // namespace

Node* ObjectSelector::Get(const std::string& key) {
  const auto& byKey = Service<SelectedObjects>().byKey;
  const auto found = byKey.find(key);
  // Entries are not removed with their nodes; the handle of a destroyed node yields null.
  return found == byKey.end() ? nullptr : found->second.get();
}

void ObjectSelector::Describe(Fields& fields) {
  fields("key", key);
}

void ObjectSelector::Awake() {
  Service<SelectedObjects>().byKey[key] = &node();
}

}  // namespace df
