#pragma once

#include <exception>
#include <string_view>

namespace df {
class Node;
}

// Diagnostics that are written only with the development switch on. `context` is named in front of the
// message. What must always appear goes to df::Log instead.
namespace df::Utility {

void Log(std::string_view message, const Node* context = nullptr);
void LogWarning(std::string_view message, const Node* context = nullptr);
void LogError(std::string_view message, const Node* context = nullptr);
void LogException(const std::exception& exception, const Node* context = nullptr);

}  // namespace df::Utility
