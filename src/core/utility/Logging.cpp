/*
 * Passes the public log functions through one writer, which holds the development switch and the
 * prefix, so both apply alike to every level.
 */
#include "core/utility/Logging.h"

#include "core/Constants.h"
#include "engine/scene/Node.h"

namespace df::Utility {
namespace {

using Level = df::Log::Level;

void Write(Level level, std::string_view message, const Node* context) {
  // Tested before the text is built, so a switched-off call does not spend time on the node's
  // path.
  if (!Constants::DEVELOPMENT_MODE) return;
  df::Log::Write(level, context ? fmt::format("{}: {}", context->Path(), message) : std::string(message));
}

}  // namespace

void Log(std::string_view message, const Node* context) {
  Write(Level::Info, message, context);
}

void LogWarning(std::string_view message, const Node* context) {
  Write(Level::Warning, message, context);
}

void LogError(std::string_view message, const Node* context) {
  Write(Level::Error, message, context);
}

void LogException(const std::exception& exception, const Node* context) {
  LogError(exception.what(), context);
}

}  // namespace df::Utility
