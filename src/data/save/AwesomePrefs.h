#pragma once

#include <string>
#include <string_view>

/// The engine's preferences with every key and value enciphered. A getter gives its default for a missing
/// key, and throws an Error for a value that does not decipher or is not the number asked for.
namespace df::AwesomePrefs {

int GetInt(std::string_view key, int defaultValue = -1);
float GetFloat(std::string_view key, float defaultValue = -1);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
bool HasKey(std::string_view key);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
/// Also deletes the preferences that are kept in plain.
void DeleteAll();

/// Writes the changes to disk; a failure is logged.
void Save();

}  // namespace df::AwesomePrefs
