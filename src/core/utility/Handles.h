#pragma once

#include "engine/base/Object.h"

// What became of a handle: never set, or set and still alive.
namespace df::Utility {

/// Never set, as opposed to set and since destroyed.
template <class T>
bool IsNull(const Handle<T>& object) {
  return !object.id().isSet();
}

template <class T>
bool IsAssigned(const Handle<T>& object) {
  return object.id().alive();
}

template <class T>
bool IsFakeNull(const Handle<T>& object) {
  return !IsNull(object) && IsAssigned(object);
}

}  // namespace df::Utility
