/*
 * Edits a row's text in place; placeholders and line breaks both go through one substring
 * replacement.
 */
#include "data/tables/RowText.h"

#include "core/utility/ColorCodes.h"

namespace df::RowText {

void Replace(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a value that itself contains `from` is not
  // replaced again.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

void Fill(std::string& text, std::string_view name, std::string_view value) {
  Replace(text, "{" + std::string(name) + "}", value);
}

void BreakLines(std::string& text) {
  Replace(text, "\\n", "\n");
}

std::string ColorTag(Color color) {
  return "<color=" + Utility::ToHex(color) + ">";
}

}  // namespace df::RowText
