#pragma once

// Private to the engine.

#include <vector>

#include "engine/physics/BroadPhase.h"

namespace df {

/// The service that applies the bodies' velocities and pushes them out of solids.
class BodyMover {
 public:
  void Add(Body& body) { _bodies.emplace_back(&body); }
  void Remove(const Body& body) { std::erase(_bodies, &body); }

  void Step();

 private:
  static void SeparateBodies(const std::vector<BroadPhase::Pair>& pairs);
  static bool PushOutOfObstacles(const std::vector<BroadPhase::Pair>& pairs);

  std::vector<Handle<Body>> _bodies;
};

}  // namespace df
