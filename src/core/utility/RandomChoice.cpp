/*
 * Draws indices in two ways: weighted draws use a random source of their own, forked once into a
 * shared service, while StrongIndexBelow takes bytes from the strong source.
 */
#include "core/utility/RandomChoice.h"

#include <array>
#include <bit>
#include <limits>
#include <numeric>

#include "engine/base/Service.h"

namespace df::Utility {
namespace {

struct WeightedDraws {
  RandomSource source = Random::Fork();
};

}  // namespace

int GetWeightedRandom(std::span<const int> weights, int sum) {
  if (sum < 0) sum = std::accumulate(weights.begin(), weights.end(), 0);
  if (sum < 0) throw Error("cannot draw from weights that add up to {}", sum);
  // The draw runs from 1 to `sum`, so an entry of weight 0 is not chosen. With weights 30 and 70,
  // draws 1 to 30 give index 0 and 31 to 100 give index 1.
  std::int64_t rest = Service<WeightedDraws>().source.Range(0, sum) + 1;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    rest -= weights[i];
    if (rest <= 0) return static_cast<int>(i);
  }
  return -1;
}

// `count` must not be 0, as it is a divisor.
std::size_t StrongIndexBelow(std::size_t count) {
  // Draws beyond the last whole multiple of `count` would favour the small indices.
  const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() / count * count;
  for (;;) {
    std::array<std::uint8_t, sizeof(limit)> bytes{};
    Random::FillBytes(bytes);
    if (const auto draw = std::bit_cast<std::uint64_t>(bytes); draw < limit) return draw % count;
  }
}

}  // namespace df::Utility
