/*
 * Computes digests and Base64 through OpenSSL and packs bits into bytes. The text overloads of MD5
 * and Base64 encoding pass on their raw bytes, whereas SHA-256 first reduces its text to ASCII.
 */
#include "core/utility/Encoding.h"

#include <openssl/evp.h>

#include "core/utility/Unicode.h"
#include "engine/base/Error.h"

namespace df::Utility {
namespace {

std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::uint8_t* BytesIn(std::string& text) {
  return reinterpret_cast<std::uint8_t*>(text.data());
}

std::string HexDigest(const EVP_MD* kind, std::span<const std::uint8_t> bytes) {
  std::uint8_t digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind, nullptr))
    throw Error("the digest is not available");
  // Only the first `length` bytes were written; the buffer is sized for the longest digest.
  return fmt::format("{:02x}", fmt::join(digest, digest + length, ""));
}

}  // namespace

std::string MD5(std::string_view text) {
  return MD5(BytesOf(text));
}

std::string MD5(std::span<const std::uint8_t> bytes) {
  return HexDigest(EVP_md5(), bytes);
}

std::string SHA256Hash(std::string_view text) {
  std::string ascii;
  // Works on code points, so a character of several UTF-8 bytes becomes a single question mark.
  for (const char32_t c : ToCodePoints(text)) ascii += c > 127 ? '?' : static_cast<char>(c);
  return HexDigest(EVP_sha256(), BytesOf(ascii));
}

std::string EncodeBase64(std::string_view text) {
  return EncodeBase64(BytesOf(text));
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  // Each started group of three bytes takes four characters: 4 bytes give 8. The encoder also
  // writes a closing zero, which lands on the string's own terminator.
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(BytesIn(text), bytes.data(), static_cast<int>(bytes.size()));
  return text;
}

std::string DecodeBase64(std::string_view text) {
  std::string packed(text);
  std::erase_if(packed, [](unsigned char c) { return std::isspace(c); });
  // The library decodes padding as zeros, wherever it stands.
  const std::size_t padding = packed.size() - std::min(packed.find('='), packed.size());
  std::string bytes(packed.size() / 4 * 3, '\0');
  const bool wellFormed =
      packed.size() % 4 == 0 && padding <= 2 && packed.ends_with(std::string(padding, '='));
  // The shape is tested first. Padding counts everything from the first "=", so "QQ=Q" counts 2
  // but does not end in "==" and fails.
  if (!wellFormed || EVP_DecodeBlock(BytesIn(bytes), BytesIn(packed), static_cast<int>(packed.size())) < 0) {
    throw Error("the text is not Base64");
  }
  // Drops the zero bytes that padding decoded to: "QQ==" yields three bytes, of which one, "A",
  // remains.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::vector<std::uint8_t> ToByteArray(const std::vector<bool>& bits, int len) {
  if (len < 0 || len > std::ssize(bits)) throw Error("cannot pack {} of {} bits", len, bits.size());
  // Even no bits make one byte.
  std::vector<std::uint8_t> bytes((len - 1) / 8 + 1);
  // The first bit goes to the top of the first byte: 1, 0, 1 give 0xA0. Unused low bits stay zero.
  for (int i = 0; i < len; ++i) bytes[i / 8] |= bits[i] << (7 - i % 8);
  return bytes;
}

}  // namespace df::Utility
