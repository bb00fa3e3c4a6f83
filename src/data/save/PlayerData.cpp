#include "data/save/PlayerData.h"

#include <fmt/format.h>

#include <array>

#include "engine/base/Random.h"

namespace df {

std::string PlayerData::NewUserId() {
  std::array<std::uint8_t, 16> bytes;
  Random::FillBytes(bytes);
  // The version and variant bits of a random GUID.
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;

  std::string id = fmt::format("{:02x}", fmt::join(bytes, ""));
  for (const int dash : {8, 13, 18, 23}) id.insert(id.begin() + dash, '-');
  return id;
}

}  // namespace df
