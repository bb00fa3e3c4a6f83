#pragma once

#include <filesystem>

/// What the files that keep the game's state share: a file that cannot be used is moved aside, never deleted,
/// so that nothing in it is lost.
namespace df::StoreFiles {

/// "prefs.db.damaged-1", or the first such name with a higher number that is free.
std::filesystem::path DamagedName(const std::filesystem::path& file);

/// Renames `file`, and the log that SQLite may keep beside it, to DamagedName(file); the index beside it is
/// only a cache and goes. Returns the new name.
std::filesystem::path SetAside(const std::filesystem::path& file);

/// Sets aside, and reports, whatever stands in the way of `file`: something other than a folder where its
/// folder should be, or a folder in its own place. What cannot be moved is reported and left.
void MakeRoomFor(const std::filesystem::path& file);

}  // namespace df::StoreFiles
