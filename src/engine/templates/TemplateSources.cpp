/*
 * Collects template markup and merges it down to plain nodes and components. Files under
 * "Templates" are read at construction, while cutscenes and maps are read when Find first meets
 * their path. Flatten starts from the flattened base, sets the node's own attributes over it and
 * lets Overlay apply the children; these call Flatten again for nested nodes. The names being
 * expanded are kept on a shared stack that detects cycles.
 */
#include "engine/templates/TemplateSources.h"

#include <set>

#include "engine/base/Content.h"
#include "engine/tilemap/TiledMap.h"

namespace df {
namespace {

/// A kind of template that is a whole file and is named by its path.
struct FileKind {
  std::string_view folder;
  std::string_view extension;
  XmlElement (*read)(std::string_view path);
};

constexpr FileKind kFileKinds[] = {
    {"Cutscenes", ".xml", &XmlElement::Load},
    {"Maps", ".tmx", &ReadTiledMap},
};

bool IsNodeNamed(const XmlElement& element, std::string_view name) {
  const auto* attribute = element.FindAttribute("name");
  return element.name == "Node" && attribute && attribute->value == name;
}

struct Place {
  // Null means that nothing was found; `child` is then meaningless. Otherwise it is an iterator
  // into the parent's children, valid until that list changes.
  XmlElement* parent = nullptr;
  std::vector<XmlElement>::iterator child;
};

/// Searches like Node::Find.
Place FindNode(XmlElement& parent, std::string_view path) {
  const auto slash = path.find('/');
  for (auto child = parent.children.begin(); child != parent.children.end(); ++child) {
    // "Body/Arm" first looks for a "Body", then for an "Arm" at any depth below it. If that fails,
    // the whole path is tried inside the child before its next sibling.
    if (IsNodeNamed(*child, path.substr(0, slash))) {
      if (slash == std::string_view::npos) return {&parent, child};
      if (const auto found = FindNode(*child, path.substr(slash + 1)); found.parent) return found;
    }
    if (const auto found = FindNode(*child, path); found.parent) return found;
  }
  return {};
}

Place RequireNode(XmlElement& parent, const XmlElement& request) {
  const auto found = FindNode(parent, request.Require("name"));
  if (!found.parent)
    throw ContentError(request.where, "there is no node \"{}\" here", request.Require("name"));
  return found;
}

void Remove(XmlElement& target, const XmlElement& request) {
  request.AllowOnly({"name", "component"});
  if (const auto* component = request.FindAttribute("component")) {
    // Removes every component of that type directly on the target, and complains if there was
    // none.
    if (std::erase_if(target.children,
                      [&](const XmlElement& child) { return child.name == component->value; }))
      return;
    throw ContentError(request.where, "there is no {} to remove", component->value);
  }
  const auto place = RequireNode(target, request);
  place.parent->children.erase(place.child);
}

/// A field that is given again replaces the earlier value, whether either is an attribute or an element.
void OverrideFields(XmlElement& component, const XmlElement& changes) {
  std::erase_if(component.children, [&](const XmlElement& old) {
    return changes.FindChild(old.name) || changes.FindAttribute(old.name);
  });
  // Attributes repeated as attributes are left to Set below. Only those now given as elements must
  // go, or both forms would remain.
  std::erase_if(component.attributes, [&](const XmlAttribute& old) { return changes.FindChild(old.name); });
  for (const auto& attribute : changes.attributes) component.Set(attribute);
  component.children.insert(component.children.end(), changes.children.begin(), changes.children.end());
}

/// The component of that type after skipping `skip` of them, or null.
XmlElement* FindComponent(XmlElement& node, std::string_view type, int skip) {
  for (auto& child : node.children) {
    // The counter drops only on a matching name, so a skip of 1 returns the second component of
    // that type.
    if (child.name == type && skip-- == 0) return &child;
  }
  return nullptr;
}

}  // namespace

TemplateSources::TemplateSources() {
  // Each file is guarded on its own: an error ends that file but keeps the templates already taken
  // from it, and the next file is still read.
  for (const auto& path : Content::List("Templates", ".xml")) Guarded("templates", [&] { AddFile(path); });
}

void TemplateSources::AddFile(const std::string& path) {
  for (auto& element : XmlElement::Load(path).children) {
    if (element.name != "Template")
      throw ContentError(element.where, "expected <Template>, found <{}>", element.name);
    const std::string name = element.Require("name");
    if (const auto earlier = _sources.find(name); earlier != _sources.end()) {
      Log::Error("{}: \"{}\" is already defined at {}", element.where.ToString(), name,
                 earlier->second.where.ToString());
      continue;
    }
    _sources.emplace(name, std::move(element));
  }
}

// The returned pointer stays valid while later calls add sources, since a std::map does not move
// its elements. FlattenBase relies on this when it recurses.
const XmlElement* TemplateSources::Find(std::string_view name) {
  if (const auto found = _sources.find(name); found != _sources.end()) return &found->second;
  for (const auto& kind : kFileKinds) {
    const auto path = fmt::format("{}{}", name, kind.extension);
    if (!name.starts_with(fmt::format("{}/", kind.folder)) || !Content::Exists(path)) continue;
    XmlElement source = kind.read(path);
    // "Cutscenes/Opening" is read from "Cutscenes/Opening.xml" and, if its root has no name, is
    // called "Opening".
    if (!source.FindAttribute("name"))
      source.Set({"name", std::string(name.substr(name.rfind('/') + 1)), source.where});
    return &_sources.emplace(name, std::move(source)).first->second;
  }
  return nullptr;
}

std::vector<std::string> TemplateSources::Names() const {
  // A file that Find has already read turns up in both loops; the set keeps it once and sorts the
  // result.
  std::set<std::string> names;
  for (const auto& [name, source] : _sources) names.insert(name);
  for (const auto& kind : kFileKinds) {
    for (const auto& path : Content::List(kind.folder, kind.extension)) {
      names.insert(path.substr(0, path.size() - kind.extension.size()));
    }
  }
  return {names.begin(), names.end()};
}

XmlElement TemplateSources::Flatten(const XmlElement& node) {
  const auto* base = node.FindAttribute(node.name == "Template" ? "extends" : "template");
  XmlElement flat = base ? FlattenBase(*base) : XmlElement{};
  flat.name = "Node";
  flat.where = node.where;
  for (const auto& attribute : node.attributes) {
    // The base reference is used up here and must not reach the result, where TreeBuilder would
    // reject it as an unknown attribute.
    if (&attribute != base) flat.Set(attribute);
  }
  Overlay(flat, node);
  return flat;
}

XmlElement TemplateSources::FlattenBase(const XmlAttribute& base) {
  const XmlElement* source = Find(base.value);
  if (!source) throw ContentError(base.where, "there is no template \"{}\"", base.value);
  // If A extends B and B holds a node built on A, flattening A pushes B, then A, and throws on
  // meeting B again.
  if (std::ranges::count(_flattening, base.value))
    throw ContentError(base.where, "\"{}\" contains itself", base.value);

  _flattening.push_back(base.value);
  try {
    XmlElement flat = Flatten(*source);
    _flattening.pop_back();
    return flat;
  } catch (...) {
    // This object outlives the error, so a name left on the stack would make later uses look like
    // cycles.
    _flattening.pop_back();
    throw;
  }
}

void TemplateSources::Overlay(XmlElement& target, const XmlElement& changes) {
  // Counts mentions per type, pairing the first with the first inherited component, the second
  // with the second. With two inherited, a third mention is appended as a new component.
  std::map<std::string_view, int> componentsSeen;
  for (const auto& change : changes.children) {
    if (change.name == "Node") {
      // Children are applied in order, so a later Edit or Remove can reach a node added here.
      target.children.push_back(Flatten(change));
    } else if (change.name == "Remove") {
      Remove(target, change);
    } else if (change.name == "Edit") {
      XmlElement& edited = *RequireNode(target, change).child;
      for (const auto& attribute : change.attributes) {
        // In an Edit the name selects the node, so it cannot rename it.
        if (attribute.name != "name") edited.Set(attribute);
      }
      Overlay(edited, change);
    } else if (XmlElement* inherited = FindComponent(target, change.name, componentsSeen[change.name]++)) {
      OverrideFields(*inherited, change);
    } else {
      target.children.push_back(change);
    }
  }
}

}  // namespace df
