#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Xml.h"

namespace df {

/// Finds templates in the content files and flattens their extension and nesting into plain markup.
class TemplateSources {
 public:
  TemplateSources();

  /// The template as written, or null.
  const XmlElement* Find(std::string_view name);
  std::vector<std::string> Names() const;

  /// The node with every template it builds on merged in, leaving only nodes and components.
  XmlElement Flatten(const XmlElement& node);

 private:
  void AddFile(const std::string& path);
  XmlElement FlattenBase(const XmlAttribute& base);
  void Overlay(XmlElement& target, const XmlElement& changes);

  std::map<std::string, XmlElement, std::less<>> _sources;
  std::vector<std::string> _flattening;
};

}  // namespace df
