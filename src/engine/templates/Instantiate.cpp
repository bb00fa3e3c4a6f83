/*
 * Copies a node tree outside the scene and then adopts it into its new parent. CopyShape recreates
 * nodes and components and records each source and its copy in a map; Copy then fills in the
 * fields, using that map to redirect references. Adoption comes last, so the tree joins its parent
 * complete.
 */
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Templates.h"

namespace df {
namespace {

/// Copies a tree in two passes, since a field may refer to any part of it.
class TreeCopier {
 public:
  std::unique_ptr<Node> Copy(const Node* source) {
    if (!source) throw Error("there is no template to instantiate");
    auto copy = CopyShape(*source);
    // This must wait until CopyShape has returned for the whole tree: a reference to a later
    // sibling would not be in the map before that.
    for (const auto& [from, to] : _components) Fields(*to).CopyFrom(Fields(*from), _copies);
    return copy;
  }

 private:
  std::unique_ptr<Node> CopyShape(const Node& source) {
    auto copy = std::make_unique<Node>(source.name);
    _copies.Add(source, *copy);
    copy->tag = source.tag;
    copy->SetLayer(source.layer());
    copy->SetActive(source.active());
    copy->SetPosition(source.position());
    copy->SetRotation(source.rotation());
    copy->SetScale(source.scale());
    for (int i = 0; i < source.componentCount(); ++i) {
      Component& from = source.component(i);
      Component& to = copy->Add(from.componentType());
      to.SetEnabled(from.enabled());
      _copies.Add(from, to);
      // The pair is only noted here, because the target of a field may not have been copied yet.
      _components.emplace_back(&from, &to);
    }
    for (int i = 0; i < source.childCount(); ++i) copy->Adopt(CopyShape(source.child(i)));
    return copy;
  }

  CopyMap _copies;
  std::vector<std::pair<Component*, Component*>> _components;
};

Node& Place(std::unique_ptr<Node> copy, Node* parent) {
  return (parent ? *parent : Scene::Get().root()).Adopt(std::move(copy));
}

}  // namespace

Node& Instantiate(const Node* source, Node* parent) {
  return Place(TreeCopier().Copy(source), parent);
}

Node& Instantiate(const Node* source, Node* parent, const Vec3& position) {
  auto copy = TreeCopier().Copy(source);
  copy->SetPosition(position);
  return Place(std::move(copy), parent);
}

}  // namespace df
