#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace df {

/// A small seedable generator that gives the same numbers on every machine.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : _state(seed) {}

  std::uint64_t Next();
  /// From `min` up to but excluding `max`; `min` when the range is empty.
  int Range(int min, int max);
  float Range(float min, float max);
  /// From 0 up to but excluding 1.
  float Value();

 private:
  std::uint64_t _state;
};

/// The engine's shared random source. One seed fixes everything that is drawn from or forked off it.
namespace Random {

/// Without a seed the system's entropy is used.
void Seed(std::optional<std::uint64_t> seed);

/// From `min` up to but excluding `max`; `min` when the range is empty.
int Range(int min, int max);
float Range(float min, float max);
float Value();

/// A source of its own for one user, whose draws then do not disturb the others.
RandomSource Fork();

/// Cryptographically strong bytes; repeatable ones when a seed was given.
void FillBytes(std::span<std::uint8_t> bytes);

}  // namespace Random
}  // namespace df
