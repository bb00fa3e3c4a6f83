/*
 * Keeps each value as enciphered text under an enciphered key, with numbers written and read
 * through the string functions. A key is enciphered anew for each lookup, so equal keys must
 * always encipher alike, or stored entries would no longer be found.
 */
#include "data/save/AwesomePrefs.h"

#include <fmt/format.h>

#include "data/save/TripleDES.h"
#include "engine/base/TextCodec.h"
#include "engine/prefs/Prefs.h"

namespace df::AwesomePrefs {

using TripleDES::Decrypt;
using TripleDES::Encrypt;

int GetInt(std::string_view key, int defaultValue) {
  // The key is tested first because GetString gives an empty text for a missing one, which is no
  // number.
  return HasKey(key) ? FromText<int>(GetString(key)) : defaultValue;
}

float GetFloat(std::string_view key, float defaultValue) {
  return HasKey(key) ? FromText<float>(GetString(key)) : defaultValue;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
  return HasKey(key) ? Decrypt(Prefs::Get().GetString(Encrypt(key))) : std::string(defaultValue);
}

bool HasKey(std::string_view key) {
  return Prefs::Get().HasKey(Encrypt(key));
}

void SetInt(std::string_view key, int value) {
  SetString(key, fmt::to_string(value));
}

void SetFloat(std::string_view key, float value) {
  SetString(key, fmt::to_string(value));
}

void SetString(std::string_view key, std::string_view value) {
  Prefs::Get().SetString(Encrypt(key), Encrypt(value));
}

void DeleteKey(std::string_view key) {
  Prefs::Get().DeleteKey(Encrypt(key));
}

void DeleteAll() {
  Prefs::Get().DeleteAll();
}

void Save() {
  Prefs::Get().Save();
}

}  // namespace df::AwesomePrefs
