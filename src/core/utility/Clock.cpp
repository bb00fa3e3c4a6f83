/*
 * Turns time spans and points in time into text. Spans are cut into whole units, with the unit
 * names looked up in the current language. The time stamp uses local time, whereas the date string
 * uses UTC days.
 */
#include "core/utility/Clock.h"

#include <fmt/chrono.h>

#include "core/text/Localizer.h"

namespace df::Utility {
namespace {

using namespace std::chrono_literals;
using LocalizerUtility::L;

constexpr std::chrono::days kDay{1};

std::string Count(std::int64_t number, const std::string& unitKey) {
  return fmt::format("{}{}", number, L(unitKey));
}

std::int64_t HoursOfDay(std::chrono::seconds span) {
  // The remainder is taken first, so whole days drop out: 25 hours give 1.
  return span % kDay / 1h;
}

std::int64_t MinutesOfHour(std::chrono::seconds span) {
  return span % 1h / 1min;
}

}  // namespace

std::string ToPrettyFormat(std::chrono::seconds span) {
  if (span >= kDay) return Count(span / kDay, "Day") + L("Before");
  const std::string minutesAgo = Count(MinutesOfHour(span), "Minute") + L("Before");
  if (span >= 1h) return Count(HoursOfDay(span), "Hour") + " " + minutesAgo;
  // Less than a full minute leaves 0 and reads as "now".
  return MinutesOfHour(span) == 0 ? L("Now") : minutesAgo;
}

std::string ToPrettyFormat2(std::chrono::seconds span) {
  return Count(HoursOfDay(span), "Hour") + " " + Count(MinutesOfHour(span), "Minute") + " ";
}

std::string GetTimeStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::tm local = fmt::localtime(std::chrono::system_clock::to_time_t(now));
  // The fraction is padded to six digits: 42100 microseconds give "042100".
  return fmt::format("{:%I.%M.%S}.{:06}", local, now.time_since_epoch() % 1s / 1us);
}

Date ConvertLongToDate(std::int64_t input) {
  return Date(std::chrono::milliseconds(input));
}

std::string MakeDateString(std::int64_t time) {
  // Rounding down rather than toward zero keeps times before 1970 on their own day: -1 ms is
  // 1969-12-31.
  const std::chrono::year_month_day date(std::chrono::floor<std::chrono::days>(ConvertLongToDate(time)));
  return fmt::format("{:04}-{:02}-{:02}", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

}  // namespace df::Utility
