#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

/// The engine log. It may be written from any thread.
namespace df::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);

/// Sends every line to `sink` in place of the terminal; an empty sink restores the terminal.
void Redirect(std::function<void(Level, std::string_view)> sink);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace df::Log
