#include "engine/prefs/StoreFiles.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <ranges>
#include <set>
#include <sstream>

#include "engine/base/Log.h"

namespace df::StoreFiles {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLog = "-wal";
constexpr const char* kRollbackJournal = "-journal";
constexpr const char* kLogIndex = "-shm";
constexpr std::size_t kHeaderSize = 100;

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

/// A file as the system's table of locks names it: its device's major and minor numbers, and its inode.
struct FileId {
  unsigned major = 0;
  unsigned minor = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FileId&) const = default;
};

/// The files that SQLite locks while the store is open.
std::set<FileId> LockedFilesOf(const fs::path& file) {
  std::set<FileId> files;
  for (const fs::path& name : {file, WithSuffix(file, kLogIndex)}) {
    struct stat status {};
    if (stat(name.c_str(), &status) == 0)
      files.insert({major(status.st_dev), minor(status.st_dev), status.st_ino});
  }
  return files;
}

/// "fd:01:917506" (hexadecimal device numbers, decimal inode), or nothing for any other word.
std::optional<FileId> ReadFileId(const std::string& word) {
  if (std::ranges::count(word, ':') != 2) return std::nullopt;
  FileId id;
  std::istringstream parts(word);
  char colon1 = 0, colon2 = 0;
  parts >> std::hex >> id.major >> colon1 >> id.minor >> colon2 >> std::dec >> id.inode;
  if (!parts || colon1 != ':' || colon2 != ':' || parts.peek() != std::char_traits<char>::eof())
    return std::nullopt;
  return id;
}

/// The header that SQLite gives every store the game makes: pages of 4096 bytes, UTF-8, no free pages.
/// Only the page count depends on the file.
std::string GameStoreHeader(std::size_t fileSize) {
  constexpr int kPageSize = 4096;
  std::string header(kHeaderSize, '\0');
  const auto put = [&](int at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) header[at + i] = static_cast<char>(value >> 8 * (bytes - 1 - i));
  };
  header.replace(0, 16, std::string("SQLite format 3\0", 16));
  put(16, kPageSize, 2);
  header[18] = header[19] = 1;  // No log: a copy in memory has none.
  header[21] = 64, header[22] = 32, header[23] = 32;
  put(24, 1, 4);  // Change counter, and below the version that the page count is valid for.
  put(28, static_cast<std::uint32_t>(fileSize / kPageSize), 4);
  put(40, 1, 4);  // Schema cookie.
  put(44, 4, 4);  // Schema format.
  put(56, 1, 4);  // UTF-8.
  put(92, 1, 4);
  put(96, SQLITE_VERSION_NUMBER, 4);
  return header;
}

/// The file, in memory, with the header of GameStoreHeader in place of one that SQLite cannot read; nothing
/// when the file is too short or its header looks whole.
std::unique_ptr<SQLite::Database> WithHeaderRebuilt(const fs::path& file) {
  std::ifstream input(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(input), {}};
  if (bytes.size() <= kHeaderSize || bytes.starts_with(std::string_view("SQLite format 3\0", 16)))
    return nullptr;
  bytes.replace(0, kHeaderSize, GameStoreHeader(bytes.size()));
  auto store = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE);
  auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!buffer) return nullptr;
  std::ranges::copy(bytes, buffer);
  if (sqlite3_deserialize(store->getHandle(), "main", buffer, bytes.size(), bytes.size(),
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
    return nullptr;
  return store;
}

void ReadRows(SQLite::Database& store, std::string_view select, const char* order,
              const std::function<void(SQLite::Statement&)>& row) {
  try {
    store.exec("PRAGMA writable_schema = ON");  // Also reads a file that is shorter than its header says.
    SQLite::Statement rows(store, fmt::format("{} ORDER BY rowid {}", select, order));
    while (rows.executeStep()) row(rows);
  } catch (const SQLite::Exception&) {
    // The rows read so far are kept.
  }
}

}  // namespace

bool IsThere(const fs::path& name) {
  std::error_code unknown;
  return fs::exists(fs::symlink_status(name, unknown));
}

fs::path WithSuffix(fs::path file, std::string_view suffix) {
  return file += suffix;
}

std::vector<fs::path> WithCompanions(const fs::path& file) {
  return {file, WithSuffix(file, kLog), WithSuffix(file, kLogIndex), WithSuffix(file, kRollbackJournal)};
}

std::vector<fs::path> NotThereYet(const fs::path& file) {
  std::vector<fs::path> missing = WithCompanions(file);
  std::erase_if(missing, IsThere);
  return missing;
}

void RemoveAll(const std::vector<fs::path>& files) {
  for (const fs::path& file : files) {
    std::error_code ignored;
    fs::remove(file, ignored);
  }
}

std::string WhyUnusable(const fs::path& file) {
  for (const fs::path& name : WithCompanions(file)) {
    std::error_code error;
    const fs::file_status link = fs::symlink_status(name, error);
    if (!fs::exists(link)) continue;
    const fs::file_status target = fs::status(name, error);
    if (fs::is_regular_file(target)) continue;
    const char* what = !fs::exists(target)        ? "a link that leads nowhere"
                       : fs::is_fifo(target)      ? "a FIFO"
                       : fs::is_directory(target) ? "a folder"
                       : fs::is_block_file(target) || fs::is_character_file(target) ? "a device"
                                                                                    : "no regular file";
    return fmt::format("{} is {}", name.string(), what);
  }
  return {};
}

bool CanWrite(const fs::path& file) {
  const auto writable = [](const fs::path& name) { return access(name.c_str(), W_OK) == 0; };
  for (const fs::path& name : WithCompanions(file)) {
    if (IsThere(name) && !writable(name)) return false;
  }
  return writable(file.parent_path());
}

void LetCompanionsFollow(const fs::path& file) {
  struct stat store {};
  if (stat(file.c_str(), &store) != 0 || access(file.c_str(), W_OK) != 0) return;
  for (const fs::path& name : WithCompanions(file) | std::views::drop(1)) {
    struct stat companion {};
    if (lstat(name.c_str(), &companion) != 0 || !S_ISREG(companion.st_mode) ||
        access(name.c_str(), W_OK) == 0 || companion.st_uid != geteuid())
      continue;
    if (chmod(name.c_str(), store.st_mode & 07777) == 0)
      Log::Info("{} is given the permissions of {} again", name.string(), file.string());
  }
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
  const std::vector<fs::path> made = NotThereYet(file);
  for (const std::string& name : {file.string(), ImmutableUri(file)}) {
    for (const char* order : {"ASC", "DESC"}) {
      try {
        SQLite::Database store(name, SQLite::OPEN_READONLY | SQLite::OPEN_URI);
        ReadRows(store, select, order, row);
      } catch (const SQLite::Exception&) {
        // Not even opened.
      }
    }
  }
  RemoveAll(made);
  try {
    if (const auto rebuilt = WithHeaderRebuilt(file)) {
      for (const char* order : {"ASC", "DESC"}) ReadRows(*rebuilt, select, order, row);
    }
  } catch (const SQLite::Exception&) {
    // Nothing more can be read.
  }
}

fs::path DamagedName(const fs::path& file) {
  const auto taken = [](const fs::path& name) {
    return std::ranges::any_of(std::initializer_list<const char*>{"", kLog, kRollbackJournal, kLogIndex},
                               [&](const char* suffix) { return IsThere(WithSuffix(name, suffix)); });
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
  const std::set<FileId> files = LockedFilesOf(file);
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    // "1: POSIX  ADVISORY  READ 4242 fd:01:917506 1073741826 1073742335": the device, then the inode.
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      if (const auto id = ReadFileId(word); id && files.contains(*id)) return true;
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
      if (*suffix && !IsThere(from)) continue;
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
