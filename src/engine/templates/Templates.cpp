/*
 * Turns flattened markup into node trees, kept by name for templates and handed to the caller for
 * scenes. TreeBuilder first creates nodes and components, then binds their fields, and both steps
 * must run while the markup is alive. Binding may ask for further templates, which re-enters
 * FindOrBuild.
 */
#include "engine/templates/Templates.h"

#include "engine/base/Service.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Layers.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateSources.h"

namespace df {
namespace {

/// Turns flattened markup into nodes in two passes, since a field may refer to any part of the tree.
class TreeBuilder {
 public:
  std::unique_ptr<Node> BuildShape(const XmlElement& element, int parentLayer = Layers::kDefault) {
    auto node = MakeNode(element, parentLayer);
    for (const auto& child : element.children) {
      if (child.name == "Node") {
        node->Adopt(BuildShape(child, node->layer()));
      } else if (const auto* type = Service<ComponentRegistry>().Find(child.name)) {
        // Keeps a pointer into the markup, so the element passed to BuildShape must outlive
        // BindFields.
        _unbound.emplace_back(&node->Add(*type), &child);
      } else {
        throw ContentError(child.where, "there is no component \"{}\"", child.name);
      }
    }
    return node;
  }

  void BindFields() const {
    for (const auto& [component, element] : _unbound) Fields(*component).Load(*element, &component->node());
  }

 private:
  static std::unique_ptr<Node> MakeNode(const XmlElement& element, int parentLayer) {
    element.AllowOnly({"name", "tag", "layer", "active", "position", "z", "rotation", "scale"});
    auto node = std::make_unique<Node>(element.Get<std::string>("name", ""));
    node->tag = element.Get<std::string>("tag", "");
    // The parent's layer is the default; an explicit one replaces it and is passed on to the
    // children.
    node->SetLayer(parentLayer);
    if (const auto* layer = element.FindAttribute("layer")) {
      Blaming(layer->where, "layer", [&] { node->SetLayer(layer->value); });
    }
    node->SetActive(element.Get("active", true));
    node->SetPosition(element.Get("position", Vec3(0)));
    // An explicit z wins over the position's third value: 3 there and z="5" give 5. Without z, the
    // 3 is set again.
    node->SetDepth(element.Get("z", node->position().z));
    node->SetRotation(element.Get("rotation", 0.f));
    node->SetScale(element.Get("scale", Vec2(1)));
    return node;
  }

  std::vector<std::pair<Component*, const XmlElement*>> _unbound;
};

struct BuiltTemplates {
  std::map<std::string, std::unique_ptr<Node>, std::less<>> byName;
};

Node* FindOrBuild(std::string_view name) {
  auto& built = Service<BuiltTemplates>().byName;
  if (const auto found = built.find(name); found != built.end()) return found->second.get();
  const XmlElement* source = Service<TemplateSources>().Find(name);
  if (!source) return nullptr;

  const XmlElement flat = Service<TemplateSources>().Flatten(*source);
  TreeBuilder builder;
  // Listed before its fields are bound, so that two templates can refer to each other.
  const auto entry = built.emplace(name, builder.BuildShape(flat)).first;
  try {
    builder.BindFields();
  } catch (...) {
    // A half-bound template must not be found later. With the entry gone, the next request builds
    // it afresh.
    built.erase(entry);
    throw;
  }
  return entry->second.get();
}

}  // namespace

Node* Templates::Find(std::string_view name) {
  Node* found = nullptr;
  // An error leaves `found` null, whereas Require lets the same error reach its caller.
  Guarded(name, [&] { found = FindOrBuild(name); });
  return found;
}

Node& Templates::Require(std::string_view name) {
  if (Node* found = FindOrBuild(name)) return *found;
  throw Error("there is no template \"{}\"", name);
}

std::vector<std::string> Templates::AllNames() {
  return Service<TemplateSources>().Names();
}

std::unique_ptr<Node> Templates::BuildScene(std::string_view name) {
  const XmlElement flat =
      Service<TemplateSources>().Flatten(XmlElement::Load(fmt::format("Scenes/{}.xml", name)));
  // The outer node is only a wrapper whose children Scene moves out, so a component on it would be
  // lost.
  for (const auto& child : flat.children) {
    if (child.name != "Node")
      throw ContentError(child.where, "a scene holds only nodes, not <{}>", child.name);
  }
  // Scenes are not kept: each call reads the file and builds a new tree.
  TreeBuilder builder;
  auto scene = builder.BuildShape(flat);
  builder.BindFields();
  return scene;
}

}  // namespace df
