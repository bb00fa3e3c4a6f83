#include "data/tables/Table.h"

#include "core/Utility.h"
#include "data/tables/RowElement.h"

namespace df {
namespace {

/// Wraps the file's root, so that a search below the result finds the root as well.
XmlElement LoadDocument(std::string_view file, std::string_view noListText) {
  XmlElement document;
  try {
    document.children.push_back(XmlElement::Load(fmt::format("Data/{}.xml", file)));
  } catch (const Error&) {
    Utility::Log(noListText);
    throw;
  }
  return document;
}

/// The row's opening tag, by which its author knows it.
std::string Describe(const RowElement& row) {
  std::string tag = row.name();
  for (const auto& [name, value] : row.attributes()) tag += fmt::format(" {}=\"{}\"", name, value);
  return "<" + tag + ">";
}

}  // namespace

bool TableFormat::ForEachRow(const std::function<void(const RowElement&)>& read) const {
  for (const std::string_view file : files) {
    const XmlElement xml = LoadDocument(file, noListText);
    const RowElement document(xml);
    if (readPreamble && !readPreamble(document)) return false;
    for (const RowElement& row : document.AllBelow(rowElement)) {
      try {
        read(row);
      } catch (const Error& error) {
        throw Error("{} (in the row {})", error.what(), Describe(row));
      }
    }
  }
  return true;
}

void TableFormat::LogRepeatedKey(std::string_view key) const {
  Utility::Log(fmt::format("[{}] Already contains key = {}", className, key));
}

void TableFormat::LogLoaded(std::size_t rowCount) const {
  Utility::Log(fmt::format("[{}] {}", className, fmt::format(fmt::runtime(loadedText), rowCount)));
}

}  // namespace df
