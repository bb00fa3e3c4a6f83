#include "engine/prefs/StoreFiles.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/base/Log.h"

namespace df::StoreFiles {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLog = "-wal";
constexpr const char* kRollbackJournal = "-journal";
constexpr const char* kLogIndex = "-shm";

/// Renames a plain file or folder, `what` saying what is in the way. Anything else, such as a device or a
/// link, is not of the game's making and stays.
void MoveAside(const fs::path& place, std::string_view what) {
  std::error_code error;
  const auto type = fs::symlink_status(place, error).type();
  if (type != fs::file_type::regular && type != fs::file_type::directory) {
    Log::Error("{} is in the way of the game's files, and is left as it is", place.string());
    return;
  }
  const fs::path copy = DamagedName(place);
  fs::rename(place, copy, error);
  if (error) return Log::Error("{} is {}, and cannot be moved: {}", place.string(), what, error.message());
  Log::Error("{} is {}; it is kept as {}", place.string(), what, copy.string());
}

/// The inode numbers of the files that SQLite locks while the store is open.
std::set<ino_t> LockedFilesOf(const fs::path& file) {
  std::set<ino_t> files;
  for (const fs::path& name : {file, WithSuffix(file, kLogIndex)}) {
    struct stat status {};
    if (stat(name.c_str(), &status) == 0) files.insert(status.st_ino);
  }
  return files;
}

}  // namespace

fs::path WithSuffix(fs::path file, std::string_view suffix) {
  return file += suffix;
}

bool MeansDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (const unsigned char letter : file.string()) uri += fmt::format("%{:02X}", letter);
  return uri + "?immutable=1";
}

void ReadFromBothEnds(const fs::path& file, std::string_view select,
                      const std::function<void(SQLite::Statement&)>& row) {
  for (const std::string& name : {file.string(), ImmutableUri(file)}) {
    for (const char* order : {"ASC", "DESC"}) {
      try {
        SQLite::Database store(name, SQLite::OPEN_READONLY | SQLite::OPEN_URI);
        store.exec("PRAGMA writable_schema = ON");  // Also reads a file that is shorter than its header says.
        SQLite::Statement rows(store, fmt::format("{} ORDER BY rowid {}", select, order));
        while (rows.executeStep()) row(rows);
      } catch (const SQLite::Exception&) {
        // The rows read so far are kept.
      }
    }
  }
}

fs::path DamagedName(const fs::path& file) {
  const auto taken = [](const fs::path& name) {
    return std::ranges::any_of(
        std::initializer_list<const char*>{"", kLog, kRollbackJournal, kLogIndex},
        [&](const char* suffix) { return fs::exists(fs::symlink_status(WithSuffix(name, suffix))); });
  };
  for (int number = 1;; ++number) {
    const fs::path name = WithSuffix(file, fmt::format(".damaged-{}", number));
    if (!taken(name)) return name;
  }
}

void PrepareFolder(const fs::path& folder) {
  std::error_code error;
  if (const auto status = fs::status(folder, error); fs::exists(status) && !fs::is_directory(status))
    MoveAside(folder, "a file where the data folder should be");
  fs::create_directories(folder, error);
  if (error) Log::Error("The data folder {} cannot be made: {}", folder.string(), error.message());
}

void MakeRoomFor(const fs::path& file) {
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(file, error))) MoveAside(file, "a folder where a file should be");
}

// The system's table of locks is read rather than a lock tried: closing a file that this program has open
// through SQLite would drop SQLite's own locks on it.
bool InUse(const fs::path& file) {
  const std::set<ino_t> files = LockedFilesOf(file);
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    // "1: POSIX  ADVISORY  READ 4242 fd:01:917506 1073741826 1073742335": the inode follows the device.
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      const auto colon = word.rfind(':');
      if (colon == std::string::npos || colon + 1 == word.size() || std::ranges::count(word, ':') != 2)
        continue;
      try {
        if (files.contains(std::stoull(word.substr(colon + 1)))) return true;
      } catch (const std::exception&) {
        // Not a device and inode after all.
      }
    }
  }
  return false;
}

std::optional<fs::path> SetAsideStore(const fs::path& file) {
  if (InUse(file)) return std::nullopt;
  const fs::path copy = DamagedName(file);
  std::vector<const char*> moved;
  try {
    for (const char* suffix : {kLog, kRollbackJournal, ""}) {
      const fs::path from = WithSuffix(file, suffix);
      if (*suffix && !fs::exists(fs::symlink_status(from))) continue;
      fs::rename(from, WithSuffix(copy, suffix));
      moved.push_back(suffix);
    }
  } catch (const fs::filesystem_error&) {
    for (const char* suffix : moved) {
      std::error_code ignored;
      fs::rename(WithSuffix(copy, suffix), WithSuffix(file, suffix), ignored);
    }
    throw;
  }
  // The log's index is only a cache: one that stays behind is rebuilt by the new store's first connection.
  std::error_code ignored;
  if (fs::exists(WithSuffix(file, kLogIndex), ignored))
    fs::rename(WithSuffix(file, kLogIndex), WithSuffix(copy, kLogIndex), ignored);
  return copy;
}

}  // namespace df::StoreFiles
