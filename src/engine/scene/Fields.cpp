/*
 * Loads, saves and copies objects through their field lists, and turns texts from templates into
 * nodes and event bindings. Load matches attributes and children by name and hands each to its
 * field's type; references and events come back here through ResolveReference and ParseBindings.
 * Copying pairs two lists by index, so both must describe the same type in the same order.
 */
#include "engine/scene/Fields.h"

#include "engine/templates/Templates.h"

namespace df {
namespace {

Node* FindNearest(std::string_view path, Node& origin) {
  const auto slash = path.find('/');
  const auto first = path.substr(0, slash);
  const auto below = [&](Node* node) {
    return node && slash != std::string_view::npos ? node->Find(path.substr(slash + 1)) : node;
  };
  if (first == ".") return below(&origin);
  if (first == "..") {
    Node* parent = origin.parent();
    // Each ".." uses up one step and starts again from the parent. "../../Row" thus climbs twice
    // and then looks for Row below that node and further up, while "./Row" looks only below
    // `origin`.
    return parent && slash != std::string_view::npos ? FindNearest(path.substr(slash + 1), *parent) : parent;
  }
  // For "Row/Label" each scope is first searched for that path below it; then, if the scope itself
  // is called Row, for Label below it. The nearest scope with a result wins.
  for (Node* scope = &origin; scope; scope = scope->parent()) {
    if (Node* found = scope->Find(path)) return found;
    if (Node* found = scope->name == first ? below(scope) : nullptr) return found;
  }
  return nullptr;
}

/// Reads "Path->Operation(argument)". Without a path the nearest node upwards that has the operation is
/// meant.
EventBindings::Binding ParseBinding(std::string_view text, Node& origin) {
  std::optional<std::string_view> argument;
  // "Tabs->OnClick(2)" leaves "Tabs->OnClick" in `text` and "2" in `argument`. "Close()" gives an
  // empty argument, which differs from none: the event's value is not passed then.
  if (const auto open = text.find('('); open != std::string_view::npos) {
    if (!text.ends_with(')')) throw Error("\"{}\" lacks its closing bracket", text);
    argument = text.substr(open + 1, text.size() - open - 2);
    text = text.substr(0, open);
  }

  Node* target = &origin;
  if (const auto arrow = text.find("->"); arrow != std::string_view::npos) {
    target = ResolveReference(text.substr(0, arrow), &origin);
    text = text.substr(arrow + 2);
  } else {
    while (target && !Fields::FindOperation(*target, text)) target = target->parent();
  }
  const auto operation = target ? Fields::FindOperation(*target, text) : std::nullopt;
  if (!operation) throw Error("found no operation \"{}\" from {}", text, (target ? *target : origin).Path());

  EventBindings::Binding binding{target, std::string(text)};
  // Without a written argument, an operation that takes an object gets ".", the node that the
  // binding stands on.
  if (argument || operation->takesObject) {
    binding.argument = Argument{std::string(argument.value_or("."))};
    if (operation->takesObject) binding.argument->node = ResolveReference(binding.argument->text, &origin);
    // Only a written argument can be tested now; the event's value is unknown until it fires.
    operation->check(*binding.argument);
  }
  return binding;
}

}  // namespace

Node* ResolveReference(std::string_view reference, Node* origin) {
  if (reference.empty()) return nullptr;
  // A name with "@" is looked up among the templates and needs no `origin`.
  if (reference.starts_with('@')) return &Templates::Require(reference.substr(1));
  if (Node* found = origin ? FindNearest(reference, *origin) : nullptr) return found;
  throw Error("there is no node \"{}\"", reference);
}

const Field* Fields::Find(std::string_view name) const {
  const auto found = std::ranges::find(_list, name, &Field::name);
  return found == _list.end() ? nullptr : &*found;
}

// Describes each component anew, just to match the name. The result points at the component or
// node, so it is meant to be used at once; bindings store the name and look it up on each call.
std::optional<NamedOperation> Fields::FindOperation(Node& node, std::string_view name) {
  for (int i = 0; i < node.componentCount(); ++i) {
    if (auto operation = Fields(node.component(i), name)._operation) return operation;
  }
  // SetActive comes last, so a component that describes an operation of that name takes
  // precedence.
  if (name != "SetActive") return std::nullopt;
  return NamedOperation{[&node](const Argument& argument) { node.SetActive(FromText<bool>(argument.text)); },
                        [](const Argument& argument) { FromText<bool>(argument.text); }, false};
}

const Field& Fields::Require(std::string_view name, const XmlElement& owner,
                             const SourceLocation& where) const {
  if (const Field* field = Find(name)) return *field;
  std::vector<std::string_view> names;
  for (const auto& field : _list) names.push_back(field.name);
  throw ContentError(where, "{} has no field \"{}\"; it has: {}", owner.name, name, fmt::join(names, ", "));
}

void Fields::Load(const XmlElement& element, Node* origin) const {
  for (const auto& attribute : element.attributes) {
    // Components take this switch without describing it; in a plain struct the name is looked up
    // like any other.
    if (_component && attribute.name == "enabled") {
      _component->SetEnabled(attribute.As<bool>());
      continue;
    }
    const Field& field = Require(attribute.name, element, attribute.where);
    Blaming(attribute.where, attribute.name, [&] { field.Parse(attribute.value, origin); });
  }
  // Children follow the attributes, so where both name a field the child is applied last.
  for (const auto& child : element.children) {
    const Field& field = Require(child.name, element, child.where);
    Blaming(child.where, child.name, [&] { field.type->load(field.value, child, origin); });
  }
}

void Fields::Save(XmlElement& element) const {
  for (const auto& field : _list) {
    XmlElement child{std::string(field.name)};
    field.type->save(field.value, child);
    // An element with neither means that the type wrote nothing, as with references, events and
    // empty lists.
    if (!child.attributes.empty() || !child.children.empty()) element.children.push_back(std::move(child));
  }
}

void Fields::CopyFrom(const Fields& source, const CopyMap& copies) const {
  for (std::size_t i = 0; i < _list.size(); ++i)
    _list[i].type->copy(_list[i].value, source._list.at(i).value, copies);
}

void field_detail::ParseBindings(EventBindings& event, std::string_view text, Node* origin) {
  if (!origin) throw Error("only a component can have events");
  // The text replaces earlier bindings. In "A;B" a failure in B leaves A bound.
  event.bindings.clear();
  for (const auto call : Split(text, ";")) event.bindings.push_back(ParseBinding(call, *origin));
}

void field_detail::CopyBindings(EventBindings& to, const EventBindings& from, const CopyMap& copies) {
  to.bindings = from.bindings;
  for (auto& binding : to.bindings) {
    // The operation's name and text stay, but both handles move to the copies, so a copied button
    // acts on its own tree and not on the original.
    binding.target = copies(binding.target);
    if (binding.argument) binding.argument->node = copies(binding.argument->node);
  }
}

const std::string& field_detail::ValueText(const XmlElement& element) {
  // "key" is allowed because the map that holds this element reads it.
  element.AllowOnly({"key", "value"});
  const auto* attribute = element.FindAttribute("value");
  return attribute ? attribute->value : element.text;
}

}  // namespace df
