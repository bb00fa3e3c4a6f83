#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Statement;
}

/// What the files that keep the game's state share: a file that cannot be used is moved aside, never deleted,
/// so that nothing in it is lost.
namespace df::StoreFiles {

/// `file` with `suffix` added to its name: "prefs.db" and "-wal" give "prefs.db-wal".
std::filesystem::path WithSuffix(std::filesystem::path file, std::string_view suffix);

/// Whether anything, a link that leads nowhere included, has that name. False also where that cannot be told.
bool IsThere(const std::filesystem::path& name);

/// The file and the companion files that SQLite may keep beside it.
std::vector<std::filesystem::path> WithCompanions(const std::filesystem::path& file);

/// Those of WithCompanions(file) that are not there yet, so that what a failed attempt made of them can be
/// removed with RemoveAll.
std::vector<std::filesystem::path> NotThereYet(const std::filesystem::path& file);
void RemoveAll(const std::vector<std::filesystem::path>& files);

/// Empty when the store and each of its companion files is missing or a regular file, which is all that
/// SQLite can be given: opening a FIFO waits for ever, and opening a link that leads nowhere makes its
/// target. Otherwise says which one stands in the way, and as what.
std::string WhyUnusable(const std::filesystem::path& file);

/// Whether this program may write the store, each of its companion files that is there, and its folder.
bool CanWrite(const std::filesystem::path& file);

/// SQLite gives companion files the permissions of their store, so a store that was read-only leaves
/// read-only companions behind. Once the store can be written again, its companions that this program owns
/// are given its permissions back.
void LetCompanionsFollow(const std::filesystem::path& file);

/// Whether an SQLite result code says that the file's contents are broken. Every other failure (a full
/// disk, a lock, permissions) leaves a file that is sound, and may be gone by the next try.
bool MeansDamage(int code);

/// Names the file in a way that lets SQLite read it without locks or companion files, so also on a full disk
/// or in a read-only folder. What is still in the file's log is not seen.
std::string ImmutableUri(const std::filesystem::path& file);

/// Reads what can be read of a damaged store: `select` (without an ORDER BY) is run in the order of the rows
/// and then backwards, since a scan stops at the first broken row; both through the file's own name and
/// through ImmutableUri. A file whose header is lost is also read with the header that the game's stores
/// are made with. Nothing is written, and what SQLite made beside the file while reading is removed.
/// `row` sees each row that was read; rows read twice are its to tell apart.
void ReadFromBothEnds(const std::filesystem::path& file, std::string_view select,
                      const std::function<void(SQLite::Statement&)>& row);

/// "prefs.db.damaged-1", or the first such name with a higher number that is free along with the names of
/// its companion files.
std::filesystem::path DamagedName(const std::filesystem::path& file);

/// For the start of a launch, before any store is opened: sets aside a file that stands where the data
/// folder should be, and makes the folder. What cannot be done is reported.
void PrepareFolder(const std::filesystem::path& folder);

/// Sets aside, and reports, a folder that stands in the place of the file `file`.
void MakeRoomFor(const std::filesystem::path& file);

/// Whether a program, this one included, has the SQLite store `file` open.
bool InUse(const std::filesystem::path& file);

/// Renames a damaged SQLite store to DamagedName(file), with the companion files that SQLite keeps beside it:
/// its log first, so that the log of the damaged file never stays to be replayed into a new store. All of it
/// stays in place, and nothing is returned, while the store is open in any program, since a connection that
/// is still open goes on using the files under their old names. A failure to rename is thrown, with
/// everything back in its place.
std::optional<std::filesystem::path> SetAsideStore(const std::filesystem::path& file);

}  // namespace df::StoreFiles
