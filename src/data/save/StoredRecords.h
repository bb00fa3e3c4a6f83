#pragma once

#include <string>
#include <string_view>

#include "data/save/PlayerData.h"
#include "data/save/Settings.h"

namespace df {

std::string ToJson(const PlayerData& record);
std::string ToJson(const Settings& record);

/// Sets the fields that the text names and leaves the others. Broken JSON throws an Error; so does a member
/// of the wrong type, but only after all the sound members have been read.
void OverwriteFromJson(std::string_view json, PlayerData& record);
void OverwriteFromJson(std::string_view json, Settings& record);

}  // namespace df
