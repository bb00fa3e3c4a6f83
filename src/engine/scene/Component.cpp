/*
 * Turns changes in a component's enabled flag and its node's activity into Awake, OnEnable and
 * OnDisable, and ties its routines to that activity. FollowActivation compares the state that
 * should hold with the one recorded and acts on the difference, so a repeated call does nothing.
 */
#include "engine/scene/Component.h"

#include "engine/base/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace df {

void Component::SetEnabled(bool enabled) {
  if (std::exchange(_enabled, enabled) != enabled) FollowActivation();
}

void Component::DestroyComponent() {
  Scene::Get().DestroyLater(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!_node->activeInHierarchy()) return {};
  // Lets StopAllRoutines skip the service for a component that has started none since the last
  // stop.
  _hasRoutines = true;
  return Service<Routines>().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  if (std::exchange(_hasRoutines, false)) Service<Routines>().StopAllOf(*this);
}

void Component::WatchTransform() {
  _watchesTransform = _node->_transformWatched = true;
}

// Any callback may switch the node or the component again, so each step looks at the state afresh.
void Component::FollowActivation() {
  const auto nodeActive = [this] { return _node->activeInHierarchy() && !_destroyed; };
  // `_awake` is set only once the node is active, and before Awake runs, so a nested call from
  // inside Awake cannot wake the component twice.
  if (nodeActive() && !std::exchange(_awake, true)) Guard("Awake", [this] { Awake(); });
  if (!nodeActive()) StopAllRoutines();

  const bool shouldRun = nodeActive() && _enabled;
  // The new state is recorded before the callbacks. If OnEnable disables the component, the nested
  // call therefore sees it running and calls OnDisable.
  if (std::exchange(_running, shouldRun) == shouldRun) return;
  if (shouldRun) {
    Scene::Get().Schedule(*this);
    Guard("OnEnable", [this] { OnEnable(); });
  } else {
    Guard("OnDisable", [this] { OnDisable(); });
  }
}

void Component::ReportFailure(std::string_view step, const std::exception& error) const {
  Log::Error("{}::{} on {}: {}", TypeName(_type->info), step, _node->Path(), error.what());
}

}  // namespace df
