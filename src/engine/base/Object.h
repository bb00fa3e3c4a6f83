#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace df {

/// The identity of one Object. No other object ever gets it. Main thread only.
class ObjectId {
 public:
  bool alive() const { return _generation != 0 && _generations[_slot] == _generation; }
  bool isSet() const { return _generation != 0; }
  std::uint64_t number() const { return std::uint64_t{_generation} << 32 | _slot; }
  auto operator<=>(const ObjectId&) const =
      default;  // NOLINT(modernize-use-nullptr): misread of a defaulted <=>

  /// How many objects exist now.
  static std::size_t liveCount() { return _generations.size() - _freeSlots.size() - _retiredSlots; }

 private:
  friend class Object;
  static ObjectId Acquire();
  void Release() const;

  static constinit inline std::vector<std::uint32_t> _generations{};
  static constinit inline std::vector<std::uint32_t> _freeSlots{};
  static constinit inline std::size_t _retiredSlots = 0;
  std::uint32_t _slot = 0;
  std::uint32_t _generation = 0;
};

/// A function and the object it may not outlive. It converts to any Callback it fits.
template <class Function>
struct OwnedFunction {
  ObjectId owner;
  Function function;
};

/// Anything that a Handle can refer to and that can own deferred work.
class Object {
 public:
  Object() : _objectId(ObjectId::Acquire()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { _objectId.Release(); }

  ObjectId objectId() const { return _objectId; }

  /// Ties a lambda to this object, which makes capturing it safe: `OnComplete(Owned([this] { Hide(); }))`.
  /// Capture any other object as a Handle.
  template <class Function>
  OwnedFunction<Function> Owned(Function function) const {
    return {_objectId, std::move(function)};
  }

  /// Empties every handle to this object and drops its deferred work, ahead of its deletion.
  void Expire() { _objectId.Release(); }

 private:
  ObjectId _objectId;
};

/// Expires `object` now and deletes it at the end of the frame, so it may be in the middle of a call.
void Retire(std::unique_ptr<Object> object);

[[noreturn]] void ThrowEmptyHandle(const std::type_info& pointerType);

/// A reference that reads as null once its object is gone. Following an empty one throws an Error.
///
/// It converts to `T*`, so it tests, compares and passes like a pointer. Nodes and components are deleted
/// only between frames: a plain pointer is good for the current step, and anything kept longer is a Handle.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  template <class U>
  requires std::convertible_to<U*, T*> Handle(U* object)
      : _object(object), _id(object ? object->objectId() : ObjectId{}) {}
  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Handle(const Handle<U>& other)
      : _object(other.get()), _id(other.id()) {}

  T* get() const { return _id.alive() ? _object : nullptr; }
  operator T*() const { return get(); }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!_id.alive()) ThrowEmptyHandle(typeid(T*));
    return _object;
  }

  /// The identity it was given, also after the object is gone.
  ObjectId id() const { return _id; }

 private:
  T* _object = nullptr;
  ObjectId _id;
};

template <class T>
Handle(T*) -> Handle<T>;

}  // namespace df
