/*
 * Reads typed values from XML nodes in two stages. A lookup first yields the text of a child or an
 * attribute, or nothing when it is missing. Convert then turns that text into the wanted type with
 * the parser it is handed. Keeping the stages apart is what separates a missing value, which takes
 * the fallback, from a malformed one, which throws.
 */
#include "core/utility/XmlReaders.h"

#include "core/utility/Conversions.h"
#include "engine/base/Error.h"

namespace df::Utility {
namespace {

std::optional<std::string> ChildText(pugi::xml_node node, const std::string& key) {
  // The key becomes part of an XPath expression, so it may also be a path such as "a/b". The first
  // match is used.
  const auto child = node.select_node(("./" + key).c_str()).node();
  return child ? std::optional(InnerText(child)) : std::nullopt;
}

std::optional<std::string> AttributeText(pugi::xml_node node, const std::string& key) {
  const auto attribute = node.attribute(key.c_str());
  // An attribute that is present but empty counts as found, so its empty text goes to the parser
  // and not to the fallback.
  return attribute ? std::optional<std::string>(attribute.value()) : std::nullopt;
}

template <class T>
T Convert(const std::optional<std::string>& text, const std::string& key,
          std::optional<T> (*parse)(std::string_view), T fallback) {
  if (!text) return fallback;
  if (const auto value = parse(*text)) return *value;
  // Names the key and the offending text, so that the faulty entry can be found in the data.
  throw Error("{}: \"{}\" is not a valid {}", key, *text, TypeName(typeid(T)));
}

}  // namespace

std::string InnerText(pugi::xml_node node) {
  // Only plain text and CDATA nodes add their own value; elements add what their children hold,
  // and comments add nothing.
  std::string text = node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata ? node.value() : "";
  for (const auto child : node.children()) text += InnerText(child);
  return text;
}

std::string GetChildText(pugi::xml_node node, const std::string& key, const std::string& fallback) {
  return ChildText(node, key).value_or(fallback);
}

int GetChildInt(pugi::xml_node node, const std::string& key, int fallback) {
  return Convert(ChildText(node, key), key, TryParseInt, fallback);
}

float GetChildFloat(pugi::xml_node node, const std::string& key, float fallback) {
  return Convert(ChildText(node, key), key, TryParseFloat, fallback);
}

bool GetChildBoolean(pugi::xml_node node, const std::string& key, bool fallback) {
  return Convert(ChildText(node, key), key, TryParseBool, fallback);
}

std::vector<std::string> GetChildTextList(pugi::xml_node node, const std::string& key,
                                          std::vector<std::string> fallback) {
  // An existing node without matches gives an empty list, not the fallback.
  if (!node) return fallback;
  auto matches = node.select_nodes((".//" + key).c_str());
  // Puts the matches in document order, which a node set does not promise by itself. If one match
  // lies inside another, the inner text appears in both entries.
  matches.sort();
  std::vector<std::string> texts;
  for (const auto& match : matches) texts.push_back(InnerText(match.node()));
  return texts;
}

std::string GetAttributeText(pugi::xml_node node, const std::string& key, const std::string& fallback) {
  return AttributeText(node, key).value_or(fallback);
}

int GetAttributeInt(pugi::xml_node node, const std::string& key, int fallback) {
  return Convert(AttributeText(node, key), key, TryParseInt, fallback);
}

std::int64_t GetAttributeLong(pugi::xml_node node, const std::string& key, std::int64_t fallback) {
  return Convert(AttributeText(node, key), key, TryParseLong, fallback);
}

float GetAttributeFloat(pugi::xml_node node, const std::string& key, float fallback) {
  return Convert(AttributeText(node, key), key, TryParseFloat, fallback);
}

bool GetAttributeBool(pugi::xml_node node, const std::string& key, bool fallback) {
  return Convert(AttributeText(node, key), key, TryParseBool, fallback);
}

}  // namespace df::Utility
