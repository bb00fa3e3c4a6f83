#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Error.h"
#include "engine/base/TextCodec.h"

namespace df {

class Node;

/// What a named operation is given: a text to parse, or a node for an operation that takes an object.
struct Argument {
  std::string text;
  Handle<Node> node;
};

/// Calls the described operation `name` on the first of the node's components that has it.
/// False when none has. Every node also has SetActive(bool).
bool CallOperation(Node& node, std::string_view name, const Argument& argument = {});

/// The calls that a template bound to an event by name, as in onClick="Tabs->OnClick(2)".
class EventBindings {
 public:
  struct Binding {
    Handle<Node> target;
    std::string operation;
    /// Without one, the operation gets the event's value.
    std::optional<Argument> argument;
  };

  std::vector<Binding> bindings;

 protected:
  void CallBindings(const std::string& value) const;
};

using ListenerId = int;

/// A list of listeners. One may add or remove listeners, or fail, without disturbing the others.
/// Described as a field, it also takes bindings from a template; those are called first.
template <class... Args>
class Event : public EventBindings {
 public:
  ListenerId Add(Callback<void(Args...)> listener) {
    std::erase_if(_listeners, [](const Listener& entry) { return !entry.callback; });
    _listeners.push_back({++_lastId, std::move(listener)});
    return _lastId;
  }
  void Remove(ListenerId id) {
    std::erase_if(_listeners, [id](const Listener& entry) { return entry.id == id; });
  }
  /// A template's bindings stay.
  void RemoveAllListeners() { _listeners.clear(); }

  void operator()(Args... args) const {
    const auto listeners = _listeners;
    if (!bindings.empty()) CallBindings(FirstAsText(args...));
    for (const auto& entry : listeners) Guarded("event listener", [&] { entry.callback(args...); });
  }

 private:
  struct Listener {
    ListenerId id;
    Callback<void(Args...)> callback;
  };

  static std::string FirstAsText() { return {}; }
  template <class First, class... Rest>
  static std::string FirstAsText(const First& first, const Rest&...) {
    if constexpr (Plain<First>) return TextCodec<First>::Format(first);
    return {};
  }

  std::vector<Listener> _listeners;
  ListenerId _lastId = 0;
};

}  // namespace df
