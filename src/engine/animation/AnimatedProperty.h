#pragma once

#include <string>
#include <variant>

#include "engine/base/Xml.h"
#include "engine/scene/Fields.h"

namespace df {

struct Sprite;

/// The value of a key. A field of any other type is keyed by its spelling in a template.
using AnimatedValue = std::variant<float, Vec2, Vec3, Color, bool, int, const Sprite*, std::string>;

/// Numbers, vectors and colours glide from key to key; everything else steps.
bool Glides(const AnimatedValue& value);
/// Between two values of one type. One that cannot glide stays `from` until `share` reaches 1.
AnimatedValue Interpolate(const AnimatedValue& from, const AnimatedValue& to, float share);

/// What a <Track> changes: a part of a node's transform, its switch, or a described field of one of its
/// components.
struct AnimatedProperty {
  enum class Kind { Position, Rotation, Scale, Active, Field };

  /// Reads the `node` and `property` attributes.
  explicit AnimatedProperty(const XmlElement& track);
  AnimatedValue ParseValue(std::string_view text) const;

  std::string nodePath;
  std::string name;
  SourceLocation where;
  Kind kind = Kind::Field;
  const ComponentType* component = nullptr;
  std::size_t fieldIndex = 0;
  /// Holds the alternative that this property's values have.
  AnimatedValue sample;
};

/// An AnimatedProperty of one particular object. It does nothing once that object is gone.
class BoundProperty {
 public:
  /// Looks for the node at and below `root`; a ContentError when it or its component is missing.
  BoundProperty(const AnimatedProperty& property, Node& root);

  AnimatedValue Read() const;
  void Write(const AnimatedValue& value) const;

 private:
  AnimatedValue ReadField() const;
  void WriteField(const AnimatedValue& value) const;

  const AnimatedProperty* _property;
  Handle<Node> _node;
  Handle<Component> _component;
  Field _field{};
};

}  // namespace df
