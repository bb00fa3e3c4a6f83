#pragma once

#include "engine/base/Math.h"

namespace df {

class EveBossAI;

/// Reads Eve's cannons as a player learns to: the nearest place in her arena that the fewest lines of fire
/// cross.
Vec2 FindShelter(const EveBossAI& eve);

}  // namespace df
