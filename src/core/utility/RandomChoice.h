#pragma once

#include <initializer_list>
#include <iterator>
#include <span>
#include <utility>

#include "engine/base/Error.h"
#include "engine/base/Random.h"

namespace df::Utility {

/// An index drawn in proportion to the weights, out of `sum` (their total when negative). -1 when the draw
/// passes the last weight.
int GetWeightedRandom(std::span<const int> weights, int sum = -1);
inline int GetWeightedRandom(std::initializer_list<int> weights, int sum = -1) {
  return GetWeightedRandom(std::span(weights.begin(), weights.size()), sum);
}

/// True `percent` times out of a hundred.
inline bool Chance(int percent) {
  return GetWeightedRandom({percent, 100 - percent}, 100) == 0;
}

/// A uniformly chosen element; an Error when there is none.
template <class List>
auto Pick(const List& list) {
  if (std::empty(list)) throw Error("cannot pick from an empty list");
  return *std::next(std::begin(list), Random::Range(0, static_cast<int>(std::size(list))));
}

/// A uniform number below `count` from the strong random source.
std::size_t StrongIndexBelow(std::size_t count);

template <class T>
void Swap(T& a, T& b) {
  std::swap(a, b);
}

template <class List>
void Shuffle(List& list) {
  for (std::size_t count = std::size(list); count > 1; --count)
    Swap(list[StrongIndexBelow(count)], list[count - 1]);
}

}  // namespace df::Utility
