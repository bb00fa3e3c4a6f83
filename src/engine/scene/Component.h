#pragma once

#include <string_view>
#include <type_traits>

#include "engine/base/Callback.h"
#include "engine/base/Error.h"
#include "engine/base/Routine.h"

namespace df {

class Collider;
class Fields;
class Node;
struct Collision;
struct ComponentType;

/// One piece of a node's data or behaviour. Subclasses override the steps they need.
///
/// Constructors only set defaults: they also run for templates, which never wake.
class Component : public Object {
 public:
  Node& node() const { return *_node; }
  const ComponentType& componentType() const { return *_type; }

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled on an active node: true from OnEnable until OnDisable.
  bool isActiveAndEnabled() const { return _running; }

  /// Removes this component alone, at the end of the frame. `node().Destroy()` removes the whole object.
  void DestroyComponent();

  /// The routine ends when this component is destroyed or its node becomes inactive, and does not start on an
  /// inactive node.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Names the fields and operations that templates, copies, events and animations can reach.
  virtual void Describe(Fields&) {}

  /// Once, when the node first becomes active, even if this component is disabled.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Once, at the beginning of the first frame after OnEnable, before any of the updates.
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  /// Only for a component that woke. Everything destroyed along with it still exists.
  virtual void OnDestroy() {}

  /// An animation has written to described fields.
  virtual void OnFieldsChanged() {}
  /// The node got another parent.
  virtual void OnParentChanged(bool /*keptWorldPosition*/) {}
  /// After WatchTransform: the node's world transform changed. It is not called again until someone has read
  /// that transform. It must only take note, and leave the scene alone.
  virtual void OnTransformChanged() {}

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  /// Runs `work`; an exception from it is logged with this component's type and place, and goes no further.
  template <class Work>
  void Guard(std::string_view step, Work&& work) {
    try {
      work();
    } catch (const std::exception& error) {
      ReportFailure(step, error);
    }
  }

 protected:
  void WatchTransform();

 private:
  friend class Node;
  friend class Scene;

  void FollowActivation();
  void ReportFailure(std::string_view step, const std::exception& error) const;

  Node* _node = nullptr;
  const ComponentType* _type = nullptr;
  unsigned _listedSteps = 0;
  bool _enabled = true;
  bool _awake = false;
  bool _running = false;
  bool _started = false;
  bool _destroyed = false;
  bool _hasRoutines = false;
  bool _watchesTransform = false;
};

/// What the engine knows of a class of components.
struct ComponentType {
  /// The per-frame steps, as bits of `steps`.
  enum Step : unsigned { kStart, kFixedUpdate, kUpdate, kLateUpdate, kStepCount };

  const std::type_info& info;
  std::unique_ptr<Component> (*create)();
  /// The steps that the class overrides; the scene does not visit it for the others.
  unsigned steps;
};

namespace component_detail {

template <class Member>
concept Inherited = std::is_same_v<Member, void (Component::*)()>;

// A private override fails the test as well, and so counts as overridden.
template <class T>
constexpr unsigned OverriddenSteps() {
  constexpr bool fixedUpdate = !requires {
    requires Inherited<decltype(&T::FixedUpdate)>;
  };
  constexpr bool update = !requires {
    requires Inherited<decltype(&T::Update)>;
  };
  constexpr bool lateUpdate = !requires {
    requires Inherited<decltype(&T::LateUpdate)>;
  };
  return 1u << ComponentType::kStart | fixedUpdate << ComponentType::kFixedUpdate |
         update << ComponentType::kUpdate | lateUpdate << ComponentType::kLateUpdate;
}

}  // namespace component_detail

template <class T>
inline const ComponentType kComponentType{
    typeid(T), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
    component_detail::OverriddenSteps<T>()};

}  // namespace df
