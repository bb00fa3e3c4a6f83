#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"

namespace df {

/// The service that lists the enabled components of one class, for a step of the frame that is theirs alone.
template <class T>
class ActiveList {
 public:
  /// To be called from OnEnable. A component drops out by itself once it is disabled or gone.
  void Add(T& component) {
    if (std::ranges::find(_list, component.objectId(), &Handle<T>::id) == _list.end())
      _list.emplace_back(&component);
  }

  /// Components that are added meanwhile take part too, so nothing is drawn before its first step.
  void Run(std::string_view name, void (T::*step)()) {
    for (std::size_t i = 0; i < _list.size(); ++i) {
      if (T* component = _list[i]; IsRunning(component))
        component->Guard(name, [&] { (component->*step)(); });
    }
    std::erase_if(_list, [](const T* component) { return !IsRunning(component); });
  }

 private:
  static bool IsRunning(const T* component) { return component && component->isActiveAndEnabled(); }

  std::vector<Handle<T>> _list;
};

}  // namespace df
