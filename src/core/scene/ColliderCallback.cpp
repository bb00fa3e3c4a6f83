/*
 * Runs a hit box: Show activates the node and starts the countdown, Update ends it, and contacts
 * go on to _target. Each Show also empties the list of reported colliders.
 */
#include "core/scene/ColliderCallback.h"

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"

namespace df {

void ColliderCallback::Show(float time) {
  _remainTime = time < 0 ? _time : time;
  node().SetActive(true);
  ClearCallbackedList();
}

void ColliderCallback::End() {
  node().SetActive(false);
}

void ColliderCallback::Update() {
  // Goes by the time given to Init: if that was negative, even Show(2) does not run out.
  if (_time < 0) return;
  _remainTime -= Time::delta();
  if (_remainTime <= 0) End();
}

void ColliderCallback::OnTriggerEnter(Collider& other) {
  if (!_target || (_checkAlreadyCallbacked && CheckCallbacked(other))) return;
  _target->OnTriggerEnter2DCallback(*this, other);
  if (_checkAlreadyCallbacked) {
    _callbacked.emplace_back(&other);
    Log::Info("Check Callbacked: {}", other.node().name);
  }
  // Asked after the owner was told, so the contact that ends the showing is still reported.
  if (_hitEndCondition(other)) End();
}

void ColliderCallback::OnTriggerStay(Collider& other) {
  if (_target) _target->OnTriggerStay2DCallback(*this, other);
}

void ColliderCallback::OnTriggerExit(Collider& other) {
  if (_target) _target->OnTriggerExit2DCallback(*this, other);
}

bool ColliderCallback::CheckCallbacked(const Collider& other) const {
  // Compares nodes, so a second collider on the same node counts as reported.
  return std::ranges::any_of(
      _callbacked, [&](const Collider* reported) { return reported && &reported->node() == &other.node(); });
}

}  // namespace df
