/*
 * Enciphers a text with OpenSSL and makes the result printable, or undoes both. Encrypt runs
 * Transform and then ToBase64; Decrypt runs FromBase64 and then Transform in the other direction.
 * The key is derived anew in each Transform, so calls share nothing but the constant pass phrase.
 */
#include "data/save/TripleDES.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "engine/base/Error.h"

namespace df::TripleDES {

const std::string_view key = DEEPFLOOR_PASS_PHRASE;

namespace {

// The order matters: EVP_CipherInit_ex takes 0 for deciphering and 1 for enciphering.
enum Direction { kDecrypt, kEncrypt };
constexpr int kBlockSize = 8;

unsigned char* Bytes(std::string& text) {
  return reinterpret_cast<unsigned char*>(text.data());
}
const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string Transform(std::string_view input, Direction direction) {
  // MD5 fills the first 16 bytes, exactly the two 8-byte keys that the cipher reads.
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                               EVP_CIPHER_CTX_free);
  if (!cipher || !EVP_Digest(key.data(), key.size(), digest.data(), nullptr, EVP_md5(), nullptr) ||
      !EVP_CipherInit_ex(cipher.get(), EVP_des_ede_ecb(), nullptr, digest.data(), nullptr, direction)) {
    throw Error("the system offers no MD5 or no Triple DES");
  }
  // Padding adds 1 to 8 bytes, so one extra block is enough: 5 bytes become 8, and 8 become 16.
  std::string output(input.size() + kBlockSize, '\0');
  int body = 0, tail = 0;
  if (!EVP_CipherUpdate(cipher.get(), Bytes(output), &body, Bytes(input), static_cast<int>(input.size())) ||
      !EVP_CipherFinal_ex(cipher.get(), Bytes(output) + body, &tail)) {
    throw Error("expected a text enciphered with this build's pass phrase");
  }
  output.resize(body + tail);
  return output;
}

std::string ToBase64(std::string_view bytes) {
  // Four characters for every three bytes begun, plus the terminating zero that the encoder
  // writes: 16 bytes need 25, and the resize cuts them to 24.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Bytes(text), Bytes(bytes), static_cast<int>(bytes.size())));
  return text;
}

std::string FromBase64(std::string_view text) {
  std::string bytes(text.size(), '\0');
  // The decoder counts a zero byte for each padding character.
  const int padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  // 24 characters ending in "==" decode to 18 bytes, less 2 is 16. A failure is -1 and stays
  // negative after the subtraction.
  const int size = EVP_DecodeBlock(Bytes(bytes), Bytes(text), static_cast<int>(text.size())) - padding;
  if (size < 0) throw Error("expected Base64");
  bytes.resize(size);
  return bytes;
}

}  // namespace

std::string Encrypt(std::string_view stringToEncrypt) {
  return ToBase64(Transform(stringToEncrypt, kEncrypt));
}

std::string Decrypt(std::string_view stringToDecrypt) {
  return Transform(FromBase64(stringToDecrypt), kDecrypt);
}

}  // namespace df::TripleDES
