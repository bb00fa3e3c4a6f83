#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace df::Utility {

using Date = std::chrono::sys_time<std::chrono::milliseconds>;

/// How long ago, in the current language: its days, else its hours and minutes, else its minutes, else "now".
std::string ToPrettyFormat(std::chrono::seconds span);
/// The hours and minutes of a span, in the current language.
std::string ToPrettyFormat2(std::chrono::seconds span);

/// The local time as "hh.mm.ss.ffffff" on a 12-hour clock.
std::string GetTimeStamp();
/// From milliseconds since 1970.
Date ConvertLongToDate(std::int64_t input);
/// "2026-12-26"
std::string MakeDateString(std::int64_t time);

}  // namespace df::Utility
