#pragma once

#include <string_view>

/// Tests player names against the comma-separated list "Data/BannedKeywords".
namespace df::BadwordFilter {

/// Loads the list, once.
void Init();
/// Whether a banned word occurs in the text, in any letter case.
bool Contains(std::string_view text);

}  // namespace df::BadwordFilter
