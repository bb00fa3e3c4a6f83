/*
 * Turns a field's C++ type into functions, chosen at compile time, that parse, load, copy and save
 * it. kType puts them behind void pointers, so that Fields can keep fields of different types in
 * one list. Lists and maps recurse into their items, and described structs go back through Fields.
 * The origin node and the copy map are handed down unchanged, so nested references resolve just as
 * those at the top do.
 */
#pragma once

// The templates behind Fields: what each kind of field does when it is loaded, copied or saved.
// Include "engine/scene/Fields.h", not this file.

namespace df {
namespace field_detail {

// False unless the specialization below matches: `std::vector<int>` is a `std::vector`, `int` is
// not.
template <class T, template <class...> class Template>
inline constexpr bool kIsA = false;
template <template <class...> class Template, class... Args>
inline constexpr bool kIsA<Template<Args...>, Template> = true;

template <class T>
concept Reference = kIsA<T, Handle>;
// A vector type that is itself Parsable is one value, not a list of items.
template <class T>
concept List = kIsA<T, std::vector> && !Parsable<T>;
template <class T>
concept Dictionary = kIsA<T, std::map>;
template <class T>
concept Bindable = std::is_base_of_v<EventBindings, T>;
template <class T>
concept Record = Described<T> && !Parsable<T>;

void ParseBindings(EventBindings& event, std::string_view text, Node* origin);
void CopyBindings(EventBindings& to, const EventBindings& from, const CopyMap& copies);
/// The text of an element that stands for a single value: its "value" attribute, or else its content.
const std::string& ValueText(const XmlElement& element);

// A reference in a template names a node. Where a component is wanted, this takes the node's first
// T and throws when it has none.
template <class T>
T& ObjectOn(Node& node) {
  if constexpr (std::is_same_v<T, Node>) {
    return node;
  } else {
    return node.Require<T>();
  }
}

template <class T>
void Parse(T& value, std::string_view text, Node* origin) {
  if constexpr (Parsable<T>) {
    value = FromText<T>(text);
  } else if constexpr (Reference<T>) {
    // An empty text gives null; a name that leads nowhere throws.
    Node* node = ResolveReference(text, origin);
    value = node ? &ObjectOn<std::remove_pointer_t<decltype(value.get())>>(*node) : nullptr;
  } else if constexpr (List<T>) {
    value.clear();
    // "1,2,3" becomes three items. If one cannot be parsed, the list keeps those before it and the
    // unfinished one.
    for (const auto item : Split(text, ",")) Parse(value.emplace_back(), item, origin);
  } else if constexpr (Bindable<T>) {
    ParseBindings(value, text, origin);
  } else {
    // Only structs and maps may get this far, and they have no spelling as a single text. Any
    // other type stops the build here.
    static_assert(Record<T> || Dictionary<T>,
                  "this type cannot be a field; give it a TextCodec or a Describe");
    throw Error("expected a child element, not an attribute");
  }
}

template <class T>
void Load(T& value, const XmlElement& element, Node* origin) {
  if constexpr (Record<T>) {
    Fields(value).Load(element, origin);
  } else if constexpr (List<T>) {
    if (element.children.empty()) return Parse(value, element.text, origin);
    value.clear();
    for (const auto& item : element.children) Load(value.emplace_back(), item, origin);
  } else if constexpr (Dictionary<T>) {
    value.clear();
    // For plain values a repeated key keeps the last one, since both load into the same entry.
    for (const auto& item : element.children) Load(value[item.Require("key")], item, origin);
  } else {
    Blaming(element.where, element.name, [&] { Parse(value, ValueText(element), origin); });
  }
}

template <class T>
void Copy(T& to, const T& from, const CopyMap& copies) {
  if constexpr (Reference<T>) {
    to = copies(from);
  } else if constexpr (Record<T>) {
    // Fields wants a mutable object because Describe does; CopyFrom only reads the values of its
    // source.
    Fields(to).CopyFrom(Fields(const_cast<T&>(from)), copies);
  } else if constexpr (List<T>) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) Copy(to[i], from[i], copies);
  } else if constexpr (Dictionary<T>) {
    to.clear();
    for (const auto& [key, item] : from) Copy(to[key], item, copies);
  } else if constexpr (Bindable<T>) {
    CopyBindings(to, from, copies);
  } else {
    to = from;
  }
}

template <class T>
void Save(const T& value, XmlElement& element) {
  if constexpr (Record<T>) {
    Fields(const_cast<T&>(value)).Save(element);
  } else if constexpr (List<T>) {
    // Load does not look at the names of a list's children, so "Item" is only a label.
    for (const auto& item : value) Save(item, element.children.emplace_back(XmlElement{"Item"}));
  } else if constexpr (Dictionary<T>) {
    for (const auto& [key, item] : value) {
      Save(item, element.children.emplace_back(XmlElement{.name = "Item", .attributes = {{"key", key}}}));
    }
  } else if constexpr (requires { TextCodec<T>::Format(value); }) {
    // A type that fits no case writes nothing, and Fields::Save then drops its element.
    element.Set({"value", TextCodec<T>::Format(value)});
  }
}

// The casts hold only if the pointer really leads to a T. Fields::operator() ensures that by
// taking the pointer and the type from the same argument.
template <class T>
inline constexpr FieldType kType{
    typeid(T),
    [](void* value, std::string_view text, Node* origin) { Parse(*static_cast<T*>(value), text, origin); },
    [](void* value, const XmlElement& element, Node* origin) {
      Load(*static_cast<T*>(value), element, origin);
    },
    [](void* to, const void* from, const CopyMap& copies) {
      Copy(*static_cast<T*>(to), *static_cast<const T*>(from), copies);
    },
    [](const void* value, XmlElement& element) { Save(*static_cast<const T*>(value), element); }};

template <class Parameter>
concept ObjectParameter = std::is_base_of_v<Object, std::remove_cvref_t<Parameter>>;

template <class Parameter>
decltype(auto) Convert(const Argument& argument) {
  using T = std::remove_cvref_t<Parameter>;
  if constexpr (ObjectParameter<T>) {
    return ObjectOn<T>(*argument.node);
  } else if constexpr (std::is_same_v<T, std::string_view>) {
    // A view into the argument's text, so it must not be kept after the call.
    return T(argument.text);
  } else {
    return FromText<T>(argument.text);
  }
}

}  // namespace field_detail

template <class T>
void Fields::operator()(std::string_view name, T& value) {
  // The name is kept as a view and the value as a pointer, so both must outlive the Fields. A
  // string literal does.
  _list.push_back({name, &value, &field_detail::kType<T>});
}

template <class Class, class Result, class... Parameter>
void Fields::Operation(std::string_view name, Result (Class::*method)(Parameter...)) {
  static_assert(sizeof...(Parameter) <= 1, "an operation takes at most one argument");
  // Only the operation that was asked for is built. If two share its name, the later one is kept.
  if (name != _wanted) return;
  // The cast relies on Fields setting _component before it calls Describe. The first function
  // calls the method; the second makes the same conversion and drops the result, so that a binding
  // with an unsuitable argument fails while it is being parsed, without calling anything.
  _operation = NamedOperation{
      [object = static_cast<Class*>(_component), method]([[maybe_unused]] const Argument& argument) {
        (object->*method)(field_detail::Convert<Parameter>(argument)...);
      },
      []([[maybe_unused]] const Argument& argument) {
        (void(field_detail::Convert<Parameter>(argument)), ...);
      },
      (field_detail::ObjectParameter<Parameter> || ...)};
}

}  // namespace df
