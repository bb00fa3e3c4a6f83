#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/TextCodec.h"

namespace df {

/// A place in a content file.
struct SourceLocation {
  std::shared_ptr<const std::string> file;
  int line = 0;

  /// "Templates/Shots.xml:12"
  std::string ToString() const;
};

/// An Error in a content file; its message begins with the file and the line.
class ContentError : public Error {
 public:
  template <class... Args>
  ContentError(const SourceLocation& where, fmt::format_string<Args...> format, Args&&... args)
      : Error("{}: {}", where.ToString(), fmt::format(format, std::forward<Args>(args)...)) {}
};

/// Runs `work`, and blames an Error that names no place yet on `subject` at `where`.
template <class Work>
decltype(auto) Blaming(const SourceLocation& where, std::string_view subject, Work&& work) {
  try {
    return work();
  } catch (const ContentError&) {
    throw;
  } catch (const Error& error) {
    throw ContentError(where, "{}: {}", subject, error.what());
  }
}

struct XmlAttribute {
  std::string name;
  std::string value;
  SourceLocation where;

  template <Parsable T>
  T As() const {
    return Blaming(where, name, [this] { return FromText<T>(value); });
  }
};

/// An XML element that remembers where each piece was written, so that it can be merged with others and
/// still report errors by file and line. Every reader throws a ContentError.
struct XmlElement {
  std::string name;
  std::string text;
  std::vector<XmlAttribute> attributes;
  std::vector<XmlElement> children;
  SourceLocation where;

  /// The root element of `source`; `file` is its name in messages.
  static XmlElement Parse(std::string_view source, std::string_view file);
  /// The root element of a content file, such as "Animators/Enemy.xml".
  static XmlElement Load(std::string_view contentPath);
  std::string ToString() const;

  const XmlAttribute* FindAttribute(std::string_view attribute) const;
  const XmlElement* FindChild(std::string_view child) const;
  /// Adds the attribute, or replaces the one of that name.
  void Set(XmlAttribute attribute);
  /// Rejects every attribute that is not listed.
  void AllowOnly(std::initializer_list<std::string_view> known) const;

  template <Parsable T>
  T Get(std::string_view attribute, T fallback) const {
    const auto* found = FindAttribute(attribute);
    return found ? found->As<T>() : fallback;
  }

  template <Parsable T = std::string>
  T Require(std::string_view attribute) const {
    if (const auto* found = FindAttribute(attribute)) return found->As<T>();
    throw ContentError(where, "<{}> needs the attribute \"{}\"", name, attribute);
  }
};

}  // namespace df
