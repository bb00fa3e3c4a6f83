#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/base/Log.h"

namespace df {

/// A bad call or bad content. The frame loop logs it and goes on with the next callback.
class Error : public std::runtime_error {
 public:
  template <class... Args>
  explicit Error(fmt::format_string<Args...> format, Args&&... args)
      : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

/// A type's name as written in the source, for messages.
std::string TypeName(const std::type_info& type);

/// Runs `work`; when it throws, logs that under the heading `what` and returns false.
template <class Work>
bool Guarded(std::string_view what, Work&& work) {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    Log::Error("{}: {}", what, error.what());
    return false;
  }
}

}  // namespace df
