#pragma once

#include <string>
#include <string_view>

namespace df::Utility {

/// Each byte that is not valid UTF-8 becomes U+FFFD.
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view characters);
std::string ToLower(std::string_view text);

}  // namespace df::Utility
