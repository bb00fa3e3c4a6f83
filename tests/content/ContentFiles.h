/*
 * Hands every element of the content XML to a visitor, parent before children and in the order
 * written, so that tests can check the raw text of the data.
 */
#pragma once

#include <functional>

#include "engine/base/Content.h"
#include "engine/base/Xml.h"

namespace df {

using ElementVisitor = std::function<void(const XmlElement& element, const XmlElement& parent)>;

inline void VisitBelow(const XmlElement& parent, const ElementVisitor& visit) {
  for (const XmlElement& element : parent.children) {
    visit(element, parent);
    VisitBelow(element, visit);
  }
}

/// Visits every element, the root included, of the content files whose paths begin with `prefix`.
inline void VisitContent(std::string_view prefix, const ElementVisitor& visit) {
  int files = 0;
  for (const char* folder : {"Animators", "Cutscenes", "Data", "Maps", "Scenes", "Templates"}) {
    for (const std::string& path :
         Content::List(folder, folder == std::string_view("Maps") ? ".tmx" : ".xml")) {
      if (!path.starts_with(prefix)) continue;
      const XmlElement root = XmlElement::Load(path);
      // The root has no parent, so the visitor gets an empty element in its place.
      visit(root, {});
      VisitBelow(root, visit);
      ++files;
    }
  }
  // Without this, a misspelt prefix would visit nothing and a test built on it would pass
  // unnoticed.
  if (files == 0) throw Error("no content file begins with \"{}\"", prefix);
}

}  // namespace df
