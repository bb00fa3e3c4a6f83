#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

// Values of an XML row. A missing child or attribute gives the fallback; a malformed one throws an Error.
namespace df::Utility {

/// All the text in and below an element, joined.
std::string InnerText(pugi::xml_node node);

std::string GetChildText(pugi::xml_node node, const std::string& key, const std::string& fallback);
int GetChildInt(pugi::xml_node node, const std::string& key, int fallback);
float GetChildFloat(pugi::xml_node node, const std::string& key, float fallback);
bool GetChildBoolean(pugi::xml_node node, const std::string& key, bool fallback);
/// The texts of all descendants of that name. The fallback is for a null node.
std::vector<std::string> GetChildTextList(pugi::xml_node node, const std::string& key,
                                          std::vector<std::string> fallback);

std::string GetAttributeText(pugi::xml_node node, const std::string& key, const std::string& fallback);
int GetAttributeInt(pugi::xml_node node, const std::string& key, int fallback);
std::int64_t GetAttributeLong(pugi::xml_node node, const std::string& key, std::int64_t fallback);
float GetAttributeFloat(pugi::xml_node node, const std::string& key, float fallback);
bool GetAttributeBool(pugi::xml_node node, const std::string& key, bool fallback);

}  // namespace df::Utility
