#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/base/Object.h"

namespace df {

/// For a lambda whose captures are all values or Handles and that should run whatever else has gone.
template <class Function>
OwnedFunction<Function> Unowned(Function function) {
  return {ObjectId{}, std::move(function)};
}

template <class Signature>
class Callback;

/// Deferred work. Calling it does nothing (and yields a default value) when it is empty or its owner is gone.
///
/// A capturing lambda does not convert by itself: it has to name its owner with `Object::Owned`.
template <class Result, class... Args>
class Callback<Result(Args...)> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class Function>
  requires std::is_invocable_r_v<Result, Function&, Args...> Callback(OwnedFunction<Function> owned)
      : _owner(owned.owner), _function(std::make_shared<Stored>(std::move(owned.function))) {}

  template <class Function>
  requires(std::is_empty_v<Function>&& std::is_invocable_r_v<Result, Function&, Args...>)
      Callback(Function capturesNothing)
      : _function(std::make_shared<Stored>(capturesNothing)) {}

  explicit operator bool() const { return _function && (!_owner.isSet() || _owner.alive()); }

  /// Not set when it has none.
  ObjectId owner() const { return _owner; }

  Result operator()(Args... args) const {
    if (!*this) return Result();
    const auto keptAlive = _function;  // The call may overwrite or delete this callback.
    return (*keptAlive)(std::forward<Args>(args)...);
  }

 private:
  using Stored = std::function<Result(Args...)>;
  ObjectId _owner;
  std::shared_ptr<Stored> _function;
};

using Action = Callback<void()>;

}  // namespace df
