#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/base/Error.h"

namespace df {

using Json = nlohmann::ordered_json;

/// Nothing the game writes nests deeper than a few levels.
inline constexpr int kDeepestJson = 32;

/// Text nested deeper than anything the game writes: never an honest answer or file, so whoever reads it
/// reports it as an error rather than as a passing failure.
class TooDeepJson : public Error {
 public:
  using Error::Error;
};

/// Reads JSON that came from another program, a server or a file. Throws an Error (a TooDeepJson for the
/// depth), which names the text as `what` but never quotes it, for text that is not JSON or nests deeper than
/// kDeepestJson: copying, comparing or writing out such a value would recurse once per level, and a deep
/// enough one overflows the stack.
Json ParseJson(std::string_view text, std::string_view what);
/// The same, keeping only what `keep` lets through as it is read: what it refuses is never built.
Json ParseJson(std::string_view text, std::string_view what, const Json::parser_callback_t& keep);

/// Broken UTF-8 is replaced rather than refused.
inline std::string ToText(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace df
