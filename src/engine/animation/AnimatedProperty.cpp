/*
 * Connects the text of a <Track> to live values in the scene. An AnimatedProperty works out what
 * the track changes and holds in `sample` the variant alternative that its values share, by which
 * parsing and field access choose their type. A BoundProperty ties it to one node and, for a
 * field, to one component. It keeps a plain pointer to its AnimatedProperty, which must therefore
 * outlive it and stay at its address.
 */
#include "engine/animation/AnimatedProperty.h"

#include "engine/base/Service.h"
#include "engine/render/Sprite.h"
#include "engine/templates/ComponentRegistry.h"

namespace df {
namespace {

using Kind = AnimatedProperty::Kind;

// An int is not among these, so it steps from key to key like a bool, a sprite or a text.
template <class T>
constexpr bool kGlides = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                         std::is_same_v<T, Color>;

struct NodeProperty {
  std::string_view name;
  Kind kind;
  AnimatedValue sample;
};

const NodeProperty kNodeProperties[] = {{"position", Kind::Position, Vec2()},
                                        {"rotation", Kind::Rotation, 0.f},
                                        {"scale", Kind::Scale, Vec2()},
                                        {"active", Kind::Active, false}};

/// A value of the field's own type when that is one of the alternatives, or else a text.
template <std::size_t Index = 0>
AnimatedValue SampleFor(const Field& field) {
  // Tries the alternatives in the order of the variant. A field whose type is none of them, such
  // as an enum, runs past the last one and gets a text as its sample.
  if constexpr (Index == std::variant_size_v<AnimatedValue>) {
    return std::string();
  } else {
    using T = std::variant_alternative_t<Index, AnimatedValue>;
    return field.As<T>() ? AnimatedValue(T{}) : SampleFor<Index + 1>(field);
  }
}

// Types are compared by the address of their descriptor, and the first match wins when a node has
// several components of one type.
Component* FindComponent(const Node& node, const ComponentType* type) {
  for (int i = 0; i < node.componentCount(); ++i) {
    if (&node.component(i).componentType() == type) return &node.component(i);
  }
  return nullptr;
}

}  // namespace

bool Glides(const AnimatedValue& value) {
  return std::visit([]<class T>(const T&) { return kGlides<T>; }, value);
}

AnimatedValue Interpolate(const AnimatedValue& from, const AnimatedValue& to, float share) {
  return std::visit(
      [&]<class T>(const T& start) -> AnimatedValue {
        if constexpr (kGlides<T>) {
          // A share outside 0 to 1 is carried through: from 2 to 4, a share of 1.5 gives 5. A
          // share of exactly 1 takes the line below instead, which returns `to` without rounding.
          if (share != 1) return LerpUnclamped(start, std::get<T>(to), share);
        }
        return share < 1 ? from : to;
      },
      from);
}

AnimatedProperty::AnimatedProperty(const XmlElement& track)
    : nodePath(track.Get<std::string>("node", ".")), name(track.Require("property")), where(track.where) {
  if (const auto found = std::ranges::find(kNodeProperties, name, &NodeProperty::name);
      found != std::end(kNodeProperties)) {
    kind = found->kind;
    sample = found->sample;
    return;
  }
  const auto parts = Split(name, ".");
  // "Light.radius" splits into a component and its field; a name with no dot or with two leaves
  // `component` null and is refused below.
  component = parts.size() == 2 ? Service<ComponentRegistry>().Find(parts[0]) : nullptr;
  if (!component) {
    throw ContentError(where, "expected position, rotation, scale, active or Component.field, found \"{}\"",
                       name);
  }
  // No node is known yet, so a throwaway component is made to learn the place and type of the
  // field.
  const auto example = component->create();
  const Fields fields(*example);
  const Field* field = fields.Find(parts[1]);
  if (!field) throw ContentError(where, "{} has no field \"{}\"", parts[0], parts[1]);
  // The index is used later on other components of this type, so a Describe must list its fields
  // in the same order for every instance.
  fieldIndex = field - fields.list().data();
  sample = SampleFor(*field);
}

AnimatedValue AnimatedProperty::ParseValue(std::string_view text) const {
  // Only the type of `sample` matters here, not its value.
  return std::visit([&]<class T>(const T&) { return AnimatedValue(FromText<T>(text)); }, sample);
}

BoundProperty::BoundProperty(const AnimatedProperty& property, Node& root)
    : _property(&property), _node(property.nodePath == "." ? &root : root.Find(property.nodePath)) {
  if (!_node)
    throw ContentError(property.where, "there is no node \"{}\" in {}", property.nodePath, root.Path());
  if (property.kind != Kind::Field) return;
  _component = FindComponent(*_node, property.component);
  if (!_component)
    throw ContentError(property.where, "{} has no component for {}", _node->Path(), property.name);
  // The Field is copied out of a temporary list, but its value lies in the component, so it may be
  // used only while `_component` is not null.
  _field = Fields(*_component).list()[property.fieldIndex];
}

AnimatedValue BoundProperty::Read() const {
  if (!_node) return _property->sample;
  switch (_property->kind) {
    case Kind::Position:
      return Vec2(_node->position());
    case Kind::Rotation:
      return _node->rotation();
    case Kind::Scale:
      return _node->scale();
    case Kind::Active:
      return _node->active();
    case Kind::Field:
      break;
  }
  return _component ? ReadField() : _property->sample;
}

void BoundProperty::Write(const AnimatedValue& value) const {
  if (!_node) return;
  switch (_property->kind) {
    case Kind::Position:
      return _node->SetPosition(std::get<Vec2>(value));
    case Kind::Rotation:
      return _node->SetRotation(std::get<float>(value));
    case Kind::Scale:
      return _node->SetScale(std::get<Vec2>(value));
    case Kind::Active:
      return _node->SetActive(std::get<bool>(value));
    case Kind::Field:
      break;
  }
  // Comparing first spares the component an OnFieldsChanged in frames where the value stands
  // still.
  if (_component && ReadField() != value) WriteField(value);
}

AnimatedValue BoundProperty::ReadField() const {
  return std::visit(
      [&]<class T>(const T&) -> AnimatedValue {
        if (const T* value = _field.As<T>()) return *value;
        // A field without an alternative of its own is saved into a scratch element, whose `value`
        // attribute is then its spelling.
        XmlElement spelling;
        _field.type->save(_field.value, spelling);
        return spelling.Get<std::string>("value", "");
      },
      _property->sample);
}

void BoundProperty::WriteField(const AnimatedValue& value) const {
  std::visit(
      [&]<class T>(const T& given) {
        if (T* field = _field.As<T>()) {
          *field = given;
        } else {
          // The value is a text here, because SampleFor chose one for just those fields that As
          // does not match. A failure to parse is blamed on the track.
          Blaming(_property->where, _property->name,
                  [&] { _field.Parse(std::get<std::string>(value), _node); });
        }
      },
      value);
  _component->OnFieldsChanged();
}

}  // namespace df
