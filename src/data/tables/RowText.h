#pragma once

#include <string>
#include <string_view>

#include "engine/base/Math.h"

/// Turns the texts of data rows into what is shown.
namespace df::RowText {

void Replace(std::string& text, std::string_view from, std::string_view to);
/// Replaces every "{name}".
void Fill(std::string& text, std::string_view name, std::string_view value);
/// Makes a line break of every backslash followed by n.
void BreakLines(std::string& text);
/// The opening tag of coloured text.
std::string ColorTag(Color color);

/// `text` with every "{Key}" of `values` filled in and its lines broken.
std::string Describe(std::string text, const auto& values) {
  for (const auto& [key, entry] : values) Fill(text, key, entry.value);
  BreakLines(text);
  return text;
}

}  // namespace df::RowText
