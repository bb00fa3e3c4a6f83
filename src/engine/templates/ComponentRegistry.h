#pragma once

#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace df {

/// The service that knows component classes by the names templates use for them.
class ComponentRegistry {
 public:
  /// Each class goes by its own name.
  template <class... Types>
  void Add() {
    (Add(kComponentType<Types>), ...);
  }

  void Add(const ComponentType& type) {
    const std::string name = TypeName(type.info);
    _types[name.substr(name.rfind(':') + 1)] = &type;
  }

  const ComponentType* Find(std::string_view name) const {
    const auto found = _types.find(name);
    return found == _types.end() ? nullptr : found->second;
  }

 private:
  std::map<std::string, const ComponentType*, std::less<>> _types;
};

}  // namespace df
