/*
 * Offers the engine's code point conversions in this namespace, next to a lowercase helper.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/text/Utf8.h"

namespace df::Utility {

using df::FromCodePoints;
using df::ToCodePoints;

std::string ToLower(std::string_view text);

}  // namespace df::Utility
