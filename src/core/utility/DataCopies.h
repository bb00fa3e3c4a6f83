#pragma once

#include <string>
#include <string_view>

#include "engine/base/Callback.h"
#include "engine/scene/Fields.h"

// Copying, writing and reading whole objects, by way of their field descriptions.
namespace df::Utility {

template <Described T>
std::string XmlSerializeToString(const T& objectInstance) {
  XmlElement root{"Object"};
  Fields(const_cast<T&>(objectInstance)).Save(root);
  return root.ToString();
}

/// Sets the fields of `object`. Malformed text or an unknown field throws a ContentError.
template <Described T>
void XmlDeserializeFromString(std::string_view objectData, T& object) {
  Fields(object).Load(XmlElement::Parse(objectData, "(text)"), nullptr);
}

template <Described T>
T XmlDeserializeFromString(std::string_view objectData) {
  T object;
  XmlDeserializeFromString(objectData, object);
  return object;
}

/// A deep copy of the described fields; the others keep their defaults.
template <Described T>
T Clone(const T& source) {
  T copy;
  Fields(copy).CopyFrom(Fields(const_cast<T&>(source)), CopyMap());
  return copy;
}

/// A call of the described operation `name` on a node, which ends with that node.
Callback<void(const Argument&)> CreateDelegate(const std::string& name, Node& target);

/// Keeps something that cleans up when it is dropped until the list is.
template <class Disposable, class List>
void ToClean(Disposable disposable, List& lst) {
  lst.push_back(std::move(disposable));
}

}  // namespace df::Utility
