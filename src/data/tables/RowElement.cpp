/*
 * Wraps XML elements for the constructors of table rows. Searches hand out further RowElements,
 * which are mere pointers into the parsed tree, so the tree must outlive them and stay unchanged
 * meanwhile. Typed reads of numbers and booleans all end in ParseStrictly, whose error carries the
 * position of the very child or attribute that is wrong.
 */
#include "data/tables/RowElement.h"

namespace df {
namespace {

template <class T>
T ParseStrictly(std::string_view text, std::string_view name, const SourceLocation& where) {
  const auto orFail = [&](std::optional<T> parsed, std::string_view expected) {
    if (!parsed) throw ContentError(where, "{}: expected {}, found \"{}\"", name, expected, text);
    return *parsed;
  };
  if constexpr (std::is_same_v<T, bool>) {
    return orFail(Utility::TryParseBool(text), "true or false");
  } else if constexpr (std::is_same_v<T, int>) {
    return orFail(Utility::TryParseInt(text), "a whole number");
  } else {
    return orFail(Utility::TryParseFloat(text), "a number");
  }
}

template <class T>
T ReadChild(const XmlElement& parent, std::string_view name, T fallback) {
  const XmlElement* child = parent.FindChild(name);
  // The fallback is for an absent child only; one that is present gets parsed even when it is
  // empty.
  return child ? ParseStrictly<T>(RowElement(*child).text(), name, child->where) : fallback;
}

template <class T>
T ReadAttribute(const XmlElement& element, std::string_view name, T fallback) {
  const XmlAttribute* attribute = element.FindAttribute(name);
  return attribute ? ParseStrictly<T>(attribute->value, name, attribute->where) : fallback;
}

void CollectBelow(const XmlElement& element, std::string_view name, std::vector<RowElement>& found) {
  for (const XmlElement& child : element.children) {
    // Adding before descending keeps the results in document order, and a match nested inside
    // another match is found too.
    if (child.name == name) found.emplace_back(child);
    CollectBelow(child, name, found);
  }
}

std::vector<RowElement> ChildrenOrNone(const std::optional<RowElement>& element) {
  return element ? element->children() : std::vector<RowElement>();
}

}  // namespace

std::string RowElement::text() const {
  // An element's own text comes first, then that of its children, depth first: text 1 with a child
  // of text 2 and a grandchild of text 3 gives 123.
  std::string joined = _element->text;
  for (const XmlElement& child : _element->children) joined += RowElement(child).text();
  return joined;
}

int RowElement::integer() const {
  return ParseStrictly<int>(text(), name(), _element->where);
}

TextMap RowElement::attributes() const {
  TextMap all;
  for (const XmlAttribute& attribute : _element->attributes) all.Add(attribute.name, attribute.value);
  return all;
}

bool RowElement::NamedAnyOf(std::initializer_list<std::string_view> names) const {
  return std::ranges::find(names, name()) != names.end();
}

std::vector<RowElement> RowElement::children() const {
  return std::vector<RowElement>(_element->children.begin(), _element->children.end());
}

std::optional<RowElement> RowElement::Find(std::string_view child) const {
  const XmlElement* found = _element->FindChild(child);
  return found ? std::optional(RowElement(*found)) : std::nullopt;
}

std::optional<RowElement> RowElement::FindBelow(std::string_view descendant) const {
  // The search is depth first, so a deep match inside the first child comes before a direct child
  // that stands later.
  const auto found = AllBelow(descendant);
  return found.empty() ? std::nullopt : std::optional(found.front());
}

std::vector<RowElement> RowElement::AllBelow(std::string_view descendant) const {
  std::vector<RowElement> found;
  CollectBelow(*_element, descendant, found);
  return found;
}

std::vector<RowElement> RowElement::ChildrenOf(std::string_view child) const {
  // The result outlives the temporary that Find returns, because each RowElement points to the
  // tree and not to the wrapper it came from.
  return ChildrenOrNone(Find(child));
}

std::vector<RowElement> RowElement::ChildrenOfFirstBelow(std::string_view descendant) const {
  return ChildrenOrNone(FindBelow(descendant));
}

// The fallback is a const char* so that a string literal selects this overload; were it a
// std::string, the literal would convert to bool instead. It must not be null.
std::string RowElement::Child(std::string_view child, const char* fallback) const {
  const auto found = Find(child);
  return found ? found->text() : fallback;
}

// The type of the fallback chooses the parser: with 100.f a text of 1.5 is read, with 100 it is a
// ContentError.
int RowElement::Child(std::string_view child, int fallback) const {
  return ReadChild(*_element, child, fallback);
}

float RowElement::Child(std::string_view child, float fallback) const {
  return ReadChild(*_element, child, fallback);
}

bool RowElement::Child(std::string_view child, bool fallback) const {
  return ReadChild(*_element, child, fallback);
}

std::string RowElement::Attribute(std::string_view attribute) const {
  return _element->Get(attribute, std::string());
}

int RowElement::Attribute(std::string_view attribute, int fallback) const {
  return ReadAttribute(*_element, attribute, fallback);
}

float RowElement::Attribute(std::string_view attribute, float fallback) const {
  return ReadAttribute(*_element, attribute, fallback);
}

bool RowElement::Attribute(std::string_view attribute, bool fallback) const {
  return ReadAttribute(*_element, attribute, fallback);
}

}  // namespace df
