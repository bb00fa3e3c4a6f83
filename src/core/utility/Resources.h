#pragma once

#include <optional>
#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Routine.h"

// Content files, templates, sprites and sounds looked up by path.
namespace df::Utility {

/// A content file as std::string or as std::vector<std::uint8_t>, a template as Node*, or a sprite or sound
/// by name. The path's extension is optional. When there is none, a warning is logged.
template <class T>
std::optional<T> LoadResource(const std::string& path);

/// Waits until `isDone` says that a request has ended.
Routine PerformLoadResource(Callback<bool()> isDone);

}  // namespace df::Utility
