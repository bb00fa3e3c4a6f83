#pragma once

#include <optional>

#include "core/Utility.h"
#include "data/tables/DataValue.h"
#include "engine/base/Xml.h"

namespace df {

/// A row of a data file, or an element inside one, while its table loads. Comments are not part of it.
///
/// A reader gives its fallback for what is missing. A number or boolean that does not parse is a
/// ContentError.
class RowElement {
 public:
  explicit RowElement(const XmlElement& element) : _element(&element) {}

  const std::string& name() const { return _element->name; }
  /// All the text in and below it.
  std::string text() const;
  int integer() const;
  TextMap attributes() const;
  bool NamedAnyOf(std::initializer_list<std::string_view> names) const;

  std::vector<RowElement> children() const;
  /// The first direct child of that name.
  std::optional<RowElement> Find(std::string_view child) const;
  /// The first element of that name at any depth.
  std::optional<RowElement> FindBelow(std::string_view descendant) const;
  std::vector<RowElement> AllBelow(std::string_view descendant) const;
  /// The children of what Find, or FindBelow, finds; none when it finds nothing.
  std::vector<RowElement> ChildrenOf(std::string_view child) const;
  std::vector<RowElement> ChildrenOfFirstBelow(std::string_view descendant) const;

  std::string Child(std::string_view child, const char* fallback = "") const;
  int Child(std::string_view child, int fallback) const;
  float Child(std::string_view child, float fallback) const;
  bool Child(std::string_view child, bool fallback) const;
  /// `misspelt` is for a text that names no enumerator.
  template <Enumeration E>
  E Child(std::string_view child, E fallback, E misspelt = {}) const {
    const auto found = Find(child);
    return found ? Utility::ToEnum(found->text(), misspelt) : fallback;
  }

  std::string Attribute(std::string_view attribute) const;
  int Attribute(std::string_view attribute, int fallback) const;
  float Attribute(std::string_view attribute, float fallback) const;
  bool Attribute(std::string_view attribute, bool fallback) const;
  template <Enumeration E>
  E Attribute(std::string_view attribute, E fallback) const {
    return Utility::ToEnum(Attribute(attribute), fallback);
  }

  /// Adds what this element stands for to `map`; a key that is already there is a ContentError.
  template <class Key, class Value>
  void AddTo(OrderedMap<Key, Value>& map, const Key& key, Value value) const {
    if (map.Add(key, std::move(value))) return;
    throw ContentError(_element->where, "<{}> repeats the key {}; expected it only once", name(), key);
  }

  /// This element as a free-form value of `row`.
  template <class Row>
  DataValue<Row> ToValue(const Row* row) const {
    return {name(), text(), Attribute("Penalty", false), row, attributes()};
  }

 private:
  const XmlElement* _element;
};

}  // namespace df
