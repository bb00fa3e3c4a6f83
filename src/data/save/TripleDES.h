#pragma once

#include <string>
#include <string_view>

/// The cipher of stored preferences: two-key Triple DES in ECB mode, keyed by the MD5 digest of the build's
/// pass phrase and written as Base64. Equal texts give equal results. It keeps a save from casual editing,
/// and no more than that.
namespace df::TripleDES {

/// The pass phrase. What was stored under one cannot be read under another.
extern const std::string_view key;

std::string Encrypt(std::string_view stringToEncrypt);
/// Throws an Error for a text that Encrypt did not make.
std::string Decrypt(std::string_view stringToDecrypt);

}  // namespace df::TripleDES
