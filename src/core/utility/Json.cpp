#include "core/utility/Json.h"

namespace df {
namespace {

/// Counts brackets outside strings without building anything, so that it cannot recurse itself. In text that
/// is not JSON the count may be off, but the parser refuses such text anyway.
bool NestsDeeperThan(std::string_view text, int deepest) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

Json ParseJson(std::string_view text, std::string_view what) {
  return ParseJson(text, what, nullptr);
}

Json ParseJson(std::string_view text, std::string_view what, const Json::parser_callback_t& keep) {
  if (NestsDeeperThan(text, kDeepestJson))
    throw TooDeepJson("{} nests deeper than {} levels", what, kDeepestJson);
  Json json = Json::parse(text, keep, false);
  if (json.is_discarded()) throw Error("{} is not JSON", what);
  return json;
}

}  // namespace df
