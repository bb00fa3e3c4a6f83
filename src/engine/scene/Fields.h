#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/base/Xml.h"
#include "engine/scene/Event.h"
#include "engine/scene/Node.h"

namespace df {

/// Pairs each object of a tree that is being copied with its copy.
class CopyMap {
 public:
  void Add(const Object& original, Object& copy) { _pairs.emplace_back(&original, &copy); }

  /// The copy of an object inside the tree; an object outside it stands for itself.
  template <class T>
  Handle<T> operator()(const Handle<T>& reference) const {
    const Object* original = reference.get();
    if (!original) return nullptr;
    const auto found = std::ranges::find(_pairs, original, &Pair::first);
    return found == _pairs.end() ? reference : Handle<T>(static_cast<T*>(found->second));
  }

 private:
  using Pair = std::pair<const Object*, Object*>;
  std::vector<Pair> _pairs;
};

/// How one type of field is loaded, copied and written. References are resolved from the node `origin`.
struct FieldType {
  const std::type_info& info;
  void (*parse)(void* value, std::string_view text, Node* origin);
  void (*load)(void* value, const XmlElement& element, Node* origin);
  void (*copy)(void* to, const void* from, const CopyMap& copies);
  void (*save)(const void* value, XmlElement& element);
};

/// One described field of one object. It is valid as long as that object is.
struct Field {
  std::string_view name;
  void* value;
  const FieldType* type;

  /// The field itself when it is a T, else null.
  template <class T>
  T* As() const {
    return type->info == typeid(T) ? static_cast<T*>(value) : nullptr;
  }
  /// Sets it from its spelling in a template.
  void Parse(std::string_view text, Node* origin) const { type->parse(value, text, origin); }
};

/// A described operation of one object.
struct NamedOperation {
  std::function<void(const Argument&)> call;
  /// Throws an Error when the argument would not do.
  void (*check)(const Argument&);
  bool takesObject;
};

/// A component, or a plain struct with a `Describe(Fields&)` of its own.
template <class T>
concept Described = requires(T& object, Fields& fields) {
  object.Describe(fields);
};

/// Collects an object's description, the one list that loading, copying, events and animation all work from:
///
///     void Gate::Describe(Fields& fields) {
///       fields("openLook", openLook);
///       fields.Operation("Open", &Gate::Open);
///     }
///
/// A field is anything with a TextCodec, a Handle to a node or component, an Event, a Described struct, or a
/// vector or string-keyed map of those. The list must be the same for every object of a type.
class Fields {
 public:
  template <Described T>
  explicit Fields(T& object, std::string_view wantedOperation = {}) : _wanted(wantedOperation) {
    if constexpr (std::is_base_of_v<Component, T>) _component = &object;
    _list.reserve(kUsualCount);
    object.Describe(*this);
  }

  template <class T>
  void operator()(std::string_view name, T& value);

  /// Lets events and animations call a method by name. It takes nothing, one value with a TextCodec, or a
  /// reference to a node or component.
  template <class Class, class Result, class... Parameter>
  void Operation(std::string_view name, Result (Class::*method)(Parameter...));

  std::span<const Field> list() const { return _list; }
  const Field* Find(std::string_view name) const;
  /// Looks through the node's components in order.
  static std::optional<NamedOperation> FindOperation(Node& node, std::string_view name);

  /// Sets the fields from the element's attributes and children; any other name is a ContentError.
  void Load(const XmlElement& element, Node* origin) const;
  /// Writes the values into `element` so that Load reads them back. References and events are left out.
  void Save(XmlElement& element) const;
  void CopyFrom(const Fields& source, const CopyMap& copies) const;

 private:
  static constexpr std::size_t kUsualCount = 16;
  const Field& Require(std::string_view name, const XmlElement& owner, const SourceLocation& where) const;

  std::vector<Field> _list;
  Component* _component = nullptr;
  std::string_view _wanted;
  std::optional<NamedOperation> _operation;
};

/// The node that a reference in a template means, seen from `origin`; null for an empty text.
Node* ResolveReference(std::string_view reference, Node* origin);

}  // namespace df

#include "engine/scene/FieldTypes.h"
