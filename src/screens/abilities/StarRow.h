#pragma once

#include <vector>

#include "engine/base/Object.h"

namespace df {

class Image;

/// Shows the first `max` of the stars: `count` of them in the look of `levelType`, and the others empty.
void ShowStarRow(const std::vector<Handle<Image>>& stars, int levelType, int count, int max);

}  // namespace df
