/*
 * Passes each message under one lock to the redirection, if set, or else to spdlog.
 */
#include "engine/base/Log.h"

#include <spdlog/spdlog.h>

#include <mutex>

namespace df::Log {
namespace {

std::mutex mutex;
std::function<void(Level, std::string_view)> redirection;

}  // namespace

void Write(Level level, std::string_view message) {
  const std::scoped_lock lock(mutex);
  // The sink runs with the lock held, so it must not log or call Redirect itself.
  if (redirection) return redirection(level, message);
  // Indexed by Level, so the order must match that enum.
  constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn,
                                                   spdlog::level::err};
  spdlog::log(kLevels[static_cast<int>(level)], message);
}

void Redirect(std::function<void(Level, std::string_view)> sink) {
  const std::scoped_lock lock(mutex);
  redirection = std::move(sink);
}

}  // namespace df::Log
