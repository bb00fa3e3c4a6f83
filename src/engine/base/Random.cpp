/*
 * Draws repeatable numbers from a small seeded generator and shares two such streams across the
 * engine. Random::Seed replaces both streams at once; the Range and Value calls advance one and
 * Fork the other, so extra draws do not change what later forks yield.
 */
#include "engine/base/Random.h"

#include <openssl/rand.h>

#include <array>
#include <bit>

#include "engine/base/Error.h"
#include "engine/base/Service.h"

namespace df {
namespace {

// Until Seed is called the streams start from these fixed values and count as repeatable.
struct SharedSources {
  RandomSource draws{0};
  RandomSource forks{1};
  bool repeatable = true;
};

void FillFromEntropy(std::span<std::uint8_t> bytes) {
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw Error("no system entropy");
}

std::uint64_t SeedFromEntropy() {
  std::array<std::uint8_t, 8> bytes{};
  FillFromEntropy(bytes);
  return std::bit_cast<std::uint64_t>(bytes);
}

}  // namespace

// SplitMix64.
std::uint64_t RandomSource::Next() {
  std::uint64_t z = _state += 0x9e3779b97f4a7c15;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  // Widened because the span may not fit an int: from -2147483648 to 2147483647 it is 4294967295.
  const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % count));
}

float RandomSource::Range(float min, float max) {
  return min + (max - min) * Value();
}

float RandomSource::Value() {
  // Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
  // and rounding cannot make it 1.
  return static_cast<float>(Next() >> 40) / (1 << 24);
}

void Random::Seed(std::optional<std::uint64_t> seed) {
  RandomSource master(seed ? *seed : SeedFromEntropy());
  // Braces evaluate left to right, so the same seed gives each stream the same start every time.
  Service<SharedSources>() = {RandomSource(master.Next()), RandomSource(master.Next()), seed.has_value()};
}

int Random::Range(int min, int max) {
  return Service<SharedSources>().draws.Range(min, max);
}

float Random::Range(float min, float max) {
  return Service<SharedSources>().draws.Range(min, max);
}

float Random::Value() {
  return Service<SharedSources>().draws.Value();
}

RandomSource Random::Fork() {
  return RandomSource(Service<SharedSources>().forks.Next());
}

void Random::FillBytes(std::span<std::uint8_t> bytes) {
  auto& sources = Service<SharedSources>();
  if (!sources.repeatable) return FillFromEntropy(bytes);
  // Each byte takes a whole step of the stream that Range and Value also draw from.
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(sources.draws.Next());
}

}  // namespace df
