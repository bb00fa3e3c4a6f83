#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace df::Utility {

/// Digests are lower-case hexadecimal.
std::string MD5(std::string_view text);
std::string MD5(std::span<const std::uint8_t> bytes);
/// Every character beyond ASCII counts as a question mark.
std::string SHA256Hash(std::string_view text);

std::string EncodeBase64(std::string_view text);
std::string EncodeBase64(std::span<const std::uint8_t> bytes);
/// Throws an Error when the text is not Base64.
std::string DecodeBase64(std::string_view text);

inline std::int32_t convertEndian(std::int32_t n) {
  return static_cast<std::int32_t>(__builtin_bswap32(n));
}
/// Whether the two share a set bit.
inline bool Contains(int state, int stateToFind) {
  return (state & stateToFind) != 0;
}
/// Packs the first `len` bits, most significant first.
std::vector<std::uint8_t> ToByteArray(const std::vector<bool>& bits, int len);

}  // namespace df::Utility
