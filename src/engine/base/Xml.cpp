/*
 * Turns XML text into a tree of elements that carry their file and line, and writes such a tree
 * back as text. Load reads a content file and hands it to Parse, where a Reader notes the line
 * breaks, lets pugixml parse its own copy of the text, and copies the nodes recursively into
 * XmlElements. The finished tree owns its strings, so it outlives both Reader and document.
 */
#include "engine/base/Xml.h"

#include <pugixml.hpp>
#include <sstream>

#include "engine/base/Content.h"

namespace df {
namespace {

/// Converts one parsed document, turning offsets into its text into line numbers.
class Reader {
 public:
  Reader(std::string_view source, std::string_view file)
      : _buffer(source), _file(std::make_shared<const std::string>(file)) {
    // Collected in ascending order for the binary search in At, and before parsing, which rewrites
    // the buffer.
    for (auto at = source.find('\n'); at != std::string_view::npos; at = source.find('\n', at + 1)) {
      _lineEnds.push_back(static_cast<std::ptrdiff_t>(at));
    }
  }

  XmlElement Read() {
    // Parsed in place, so that an attribute's name points into the buffer and tells its line.
    pugi::xml_document document;
    // The encoding is fixed because a conversion would move the text to another buffer, and
    // offsets from _buffer would mean nothing. Text without a root element fails here too.
    const auto result = document.load_buffer_inplace(_buffer.data(), _buffer.size(), pugi::parse_default,
                                                     pugi::encoding_utf8);
    if (!result) throw ContentError(At(result.offset), "malformed XML: {}", result.description());
    return Convert(document.document_element(), 0);
  }

 private:
  static constexpr int kMaxDepth = 200;

  SourceLocation At(std::ptrdiff_t offset) const {
    return {_file, static_cast<int>(std::ranges::lower_bound(_lineEnds, offset) - _lineEnds.begin()) + 1};
  }

  XmlElement Convert(pugi::xml_node node, int depth) const {
    XmlElement element{.name = node.name(), .where = At(node.offset_debug())};
    // The root has depth 0, so depth 200 still passes. The limit bounds this recursion.
    if (depth > kMaxDepth) throw ContentError(element.where, "elements are nested too deeply");
    for (const auto attribute : node.attributes()) {
      const auto where = At(attribute.name() - _buffer.data());
      // pugixml accepts repeated attributes, and FindAttribute would then hide the later one.
      if (element.FindAttribute(attribute.name()))
        throw ContentError(where, "\"{}\" is given twice", attribute.name());
      element.attributes.push_back({attribute.name(), attribute.value(), where});
    }
    for (const auto child : node.children()) {
      if (child.type() == pugi::node_element) {
        element.children.push_back(Convert(child, depth + 1));
      } else {
        // Text around child elements is joined, so "a<b/>c" gives "ac" and the child's place
        // within it is lost.
        element.text += child.value();
      }
    }
    return element;
  }

  std::string _buffer;
  std::shared_ptr<const std::string> _file;
  std::vector<std::ptrdiff_t> _lineEnds;
};

void Append(pugi::xml_node parent, const XmlElement& element) {
  auto node = parent.append_child(element.name.c_str());
  for (const auto& attribute : element.attributes)
    node.append_attribute(attribute.name.c_str()) = attribute.value.c_str();
  // Text goes ahead of the children, wherever it stood when read.
  if (!element.text.empty()) node.text() = element.text.c_str();
  for (const auto& child : element.children) Append(node, child);
}

}  // namespace

std::string SourceLocation::ToString() const {
  return fmt::format("{}:{}", file ? *file : "(code)", line);
}

XmlElement XmlElement::Parse(std::string_view source, std::string_view file) {
  return Reader(source, file).Read();
}

XmlElement XmlElement::Load(std::string_view contentPath) {
  const auto source = Content::Read(contentPath);
  if (!source) throw Error("there is no content file \"{}\"", contentPath);
  return Parse(*source, contentPath);
}

std::string XmlElement::ToString() const {
  pugi::xml_document document;
  Append(document, *this);
  std::ostringstream out;
  document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
  return out.str();
}

const XmlAttribute* XmlElement::FindAttribute(std::string_view attribute) const {
  // The result points into the vector, so adding or removing attributes can invalidate it.
  const auto found = std::ranges::find(attributes, attribute, &XmlAttribute::name);
  return found == attributes.end() ? nullptr : &*found;
}

const XmlElement* XmlElement::FindChild(std::string_view child) const {
  const auto found = std::ranges::find(children, child, &XmlElement::name);
  return found == children.end() ? nullptr : &*found;
}

void XmlElement::Set(XmlAttribute attribute) {
  // A replaced attribute keeps its place in the order but takes the new location too, so later
  // errors point to where the new value was written.
  const auto found = std::ranges::find(attributes, attribute.name, &XmlAttribute::name);
  (found == attributes.end() ? attributes.emplace_back() : *found) = std::move(attribute);
}

void XmlElement::AllowOnly(std::initializer_list<std::string_view> known) const {
  for (const auto& attribute : attributes) {
    if (std::ranges::find(known, attribute.name) != known.end()) continue;
    throw ContentError(attribute.where, "<{}> has no attribute \"{}\"; it has {}", name, attribute.name,
                       fmt::join(known, ", "));
  }
}

}  // namespace df
