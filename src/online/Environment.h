#pragma once

#include <cstdlib>
#include <string>

/// The environment variables that point the online services at hosted ones.
namespace df::Environment {

inline constexpr char kDatabaseUrl[] = "DEEPFLOOR_DATABASE_URL";
inline constexpr char kDatabaseToken[] = "DEEPFLOOR_DATABASE_TOKEN";
inline constexpr char kAnalyticsUrl[] = "DEEPFLOOR_ANALYTICS_URL";

/// Empty when it is not set.
inline std::string Get(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace df::Environment
