#include "engine/prefs/Prefs.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <ranges>

#include "engine/Engine.h"
#include "engine/base/Error.h"
#include "engine/prefs/StoreFiles.h"

namespace df {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMilliseconds = 250;
constexpr const char* kLogSuffix = "-wal";
constexpr const char* kSelectRows = "SELECT key, value FROM prefs";
/// Less room than this on the data folder's disk counts as a full disk.
constexpr std::uintmax_t kFullDiskBytes = 64 * 1024;
using StoreFiles::CanWrite;
using StoreFiles::NotThereYet;
using StoreFiles::RemoveAll;
using StoreFiles::WithSuffix;

std::unique_ptr<SQLite::Database> OpenForWriting(const fs::path& file) {
  auto database = std::make_unique<SQLite::Database>(
      file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMilliseconds);
  // With a write-ahead log a commit is atomic without waiting for the disk, which keeps frequent saves cheap.
  database->exec(
      "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT)");
  return database;
}

/// Tells a write that failed on the file's contents from one that failed on the disk, permissions or a lock.
bool MeansDamage(const SQLite::Exception& failure, const fs::path& file) {
  // A broken header can mark the file as read-only.
  if ((failure.getErrorCode() & 0xff) == SQLITE_READONLY) return CanWrite(file);
  return StoreFiles::MeansDamage(failure.getErrorCode());
}

bool DiskIsFull(const fs::path& folder) {
  std::error_code error;
  const fs::space_info space = fs::space(folder, error);
  return !error && space.available < kFullDiskBytes;
}

bool HasChangesInLog(const fs::path& file) {
  std::error_code error;
  const fs::path log = WithSuffix(file, kLogSuffix);
  return fs::exists(log, error) && !fs::is_empty(log, error);
}

/// A folder of its own, removed with everything in it when this ends.
class ScratchPlace {
 public:
  explicit ScratchPlace(const fs::path& under) {
    std::string name = (under / "deepfloor-XXXXXX").string();
    if (mkdtemp(name.data())) _path = name;
  }
  ~ScratchPlace() {
    std::error_code ignored;
    if (!_path.empty()) fs::remove_all(_path, ignored);
  }
  ScratchPlace(const ScratchPlace&) = delete;
  ScratchPlace& operator=(const ScratchPlace&) = delete;

  const fs::path& path() const { return _path; }

 private:
  fs::path _path;
};

}  // namespace

Prefs::Prefs() : Prefs(Engine::options().dataFolder / "prefs.db", Engine::options().writesPrefs) {}

Prefs::Prefs(fs::path file, bool writes) : _file(std::move(file)), _writes(writes) {
  if (_writes) StoreFiles::MakeRoomFor(_file);
  if (const std::string why = StoreFiles::WhyUnusable(_file); !why.empty()) {
    Log::Error("{}, so progress is neither read nor saved", why);
    _trouble = Trouble::kNotAFile;
    return;
  }
  try {
    if (StoreFiles::IsThere(_file)) ReadUndamagedStore();
  } catch (const std::exception& error) {
    ReportDamage(error.what());
    Salvage();
    KeepCopyNow();
  }
  if (!_writes || _trouble != Trouble::kNone) return;
  StoreFiles::LetCompanionsFollow(_file);
  // Said at launch, before the player makes progress that cannot be kept.
  if (!CanWrite(_file)) SaysWhyNotWritten("found at launch");
}

void Prefs::ReadUndamagedStore() {
  const std::vector<fs::path> made = NotThereYet(_file);
  try {
    _values = Read(_file.string());
    return;
  } catch (const SQLite::Exception& failure) {
    if (StoreFiles::MeansDamage(failure.getErrorCode())) throw;
    // A log in use needs an index beside it, which a full disk or a read-only folder refuses.
    RemoveAll(made);
    Log::Info("{} cannot be opened where it is, so it is read through a copy: {}", _file.string(),
              failure.what());
  }
  if (auto whole = ReadThroughCopy()) {
    _values = std::move(*whole);
    return;
  }
  try {
    _values = Read(StoreFiles::ImmutableUri(_file));
    if (!HasChangesInLog(_file)) return;
    Log::Error(
        "{} is read without the newest changes, which are in its log; nothing is saved over it until "
        "it can be read whole",
        _file.string());
  } catch (const SQLite::Exception& failure) {
    if (StoreFiles::MeansDamage(failure.getErrorCode())) throw;
    Log::Error("{} cannot be read, so nothing is saved over it: {}", _file.string(), failure.what());
    _values.clear();
  }
  _readInPart = _values;
  _trouble = Trouble::kReadInPart;
}

std::optional<Prefs::Values> Prefs::ReadThroughCopy() const {
  std::error_code error;
  const ScratchPlace scratch(fs::temp_directory_path(error));
  if (scratch.path().empty()) return std::nullopt;
  const fs::path copy = scratch.path() / _file.filename();
  fs::copy_file(_file, copy, error);
  if (!error && HasChangesInLog(_file))
    fs::copy_file(WithSuffix(_file, kLogSuffix), WithSuffix(copy, kLogSuffix), error);
  if (error) return std::nullopt;
  try {
    return Read(copy.string());
  } catch (const SQLite::Exception& failure) {
    if (StoreFiles::MeansDamage(failure.getErrorCode())) throw;
    return std::nullopt;
  }
}

// At once, so that the player can be told where it is; when that fails, the next save tries again.
void Prefs::KeepCopyNow() {
  if (!_writes) return;
  try {
    KeepCopy();
    _copyOwed = false;
  } catch (const fs::filesystem_error& failure) {
    Log::Info("{} cannot be copied yet: {}", _file.string(), failure.what());
  }
}

bool Prefs::ReadWholeAgain() {
  const std::vector<fs::path> made = NotThereYet(_file);
  Values whole;
  try {
    whole = Read(_file.string());
  } catch (const std::exception&) {
    RemoveAll(made);
    return false;
  }
  if (whole != _readInPart) {
    if (_trouble != Trouble::kNewerOnDisk)
      Log::Error("{} holds progress that was not read at launch, so it is left for the next launch",
                 _file.string());
    _trouble = Trouble::kNewerOnDisk;
    return false;
  }
  _trouble = Trouble::kNone;
  _readInPart.clear();
  return true;
}

void Prefs::SaysWhyNotWritten(std::string_view failure) {
  const Trouble trouble = DiskIsFull(_file.parent_path()) ? Trouble::kDiskFull
                          : !CanWrite(_file)              ? Trouble::kNotWritable
                                                          : Trouble::kOther;
  // The game saves many times a minute; one line says it all until that changes.
  if (trouble != _trouble) {
    Log::Error("{} {}: {}", _file.string(),
               trouble == Trouble::kDiskFull ? "could not be saved, as the disk is full; it stays as it was"
               : trouble == Trouble::kNotWritable ? "cannot be written, so nothing is saved until it can be"
                                                  : "could not be saved and stays as it was",
               failure);
  }
  _trouble = trouble;
}

Prefs::~Prefs() {
  Save();
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
  const auto found = _values.find(key);
  return std::string(found == _values.end() ? fallback : found->second);
}

int Prefs::GetInt(std::string_view key, int fallback) const {
  const std::string text = GetString(key);
  const char* end = text.data() + text.size();
  int value = 0;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end ? value : fallback;
}

void Prefs::SetString(std::string_view key, std::string value) {
  _values[std::string(key)] = std::move(value);
  _changedKeys.emplace(key);
}

void Prefs::SetInt(std::string_view key, int value) {
  SetString(key, std::to_string(value));
}

void Prefs::DeleteKey(std::string_view key) {
  if (_values.erase(std::string(key))) _changedKeys.emplace(key);
}

void Prefs::DeleteAll() {
  for (const auto& [key, value] : _values) _changedKeys.insert(key);
  _values.clear();
}

bool Prefs::Save() {
  if (_trouble == Trouble::kNotAFile) return false;
  // What cannot be read whole must not be written over.
  if (_trouble == Trouble::kReadInPart || _trouble == Trouble::kNewerOnDisk) {
    if (!_writes || !ReadWholeAgain()) return false;
  }
  if (_changedKeys.empty() || !_writes) return true;
  try {
    if (!_rebuildOwed) UpdateInPlace();
    if (_copyOwed) KeepCopy();
    _copyOwed = false;
    if (_rebuildOwed) Rebuild();
    _changedKeys.clear();
    _rebuildOwed = false;
    _trouble = Trouble::kNone;
  } catch (const std::exception& error) {
    SaysWhyNotWritten(error.what());
    _database.reset();
  }
  return _trouble == Trouble::kNone;
}

void Prefs::ReportDamage(std::string_view problem) {
  Log::Error("{} cannot be read in full: {}", _file.string(), problem);
  // Once the damaged file has been copied, what stands in its place is the game's own.
  _copyOwed = !_keptCopy;
  _rebuildOwed = _damaged = true;
}

// A read-only connection never folds the log into the file, so a damaged one stays as it was found.
Prefs::Values Prefs::Read(const std::string& name) {
  SQLite::Database database(name, SQLite::OPEN_READONLY | SQLite::OPEN_URI, kBusyTimeoutMilliseconds);
  // The very first save was cut short.
  if (database.execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0 &&
      database.execAndGet("PRAGMA page_count").getInt() <= 1) {
    return {};
  }
  Values values;
  SQLite::Statement rows(database, kSelectRows);
  while (rows.executeStep()) values.try_emplace(rows.getColumn(0).getString(), rows.getColumn(1).getString());
  const std::string verdict = database.execAndGet("PRAGMA integrity_check(1)").getString();
  if (verdict != "ok") throw Error("{}", verdict);
  return values;
}

void Prefs::Salvage() {
  StoreFiles::ReadFromBothEnds(_file, kSelectRows, [this](SQLite::Statement& row) {
    _values.try_emplace(row.getColumn(0).getString(), row.getColumn(1).getString());
  });
}

void Prefs::UpdateInPlace() {
  const std::vector<fs::path> missing = NotThereYet(_file);
  try {
    if (!_database) _database = OpenForWriting(_file);
    WriteChanges(*_database);
  } catch (const SQLite::Exception& failure) {
    if (!MeansDamage(failure, _file)) {
      // What this save made of the store and its companions, on a full disk, goes with it.
      _database.reset();
      RemoveAll(missing);
      throw;
    }
    ReportDamage(failure.what());
  }
}

void Prefs::WriteChanges(SQLite::Database& database) const {
  SQLite::Transaction transaction(database);
  for (const std::string& key : _changedKeys) {
    const auto found = _values.find(key);
    const bool deleted = found == _values.end();
    SQLite::Statement change(
        database, deleted ? "DELETE FROM prefs WHERE key = ?1"
                          : "INSERT INTO prefs VALUES(?1, ?2) ON CONFLICT DO UPDATE SET value = ?2");
    change.bind(1, key);
    if (!deleted) change.bind(2, found->second);
    change.exec();
  }
  transaction.commit();
}

void Prefs::KeepCopy() {
  if (!fs::exists(_file)) return;
  const fs::path copy = StoreFiles::DamagedName(_file);

  // It gets its name only once it is whole, so that a full disk leaves no fragments.
  const fs::path partial = WithSuffix(_file, ".partial");
  const fs::path log = WithSuffix(_file, kLogSuffix);
  const fs::path copyOfLog = WithSuffix(copy, kLogSuffix);
  constexpr auto kOverwrite = fs::copy_options::overwrite_existing;
  try {
    if (fs::exists(log) && !fs::is_empty(log)) fs::copy_file(log, copyOfLog, kOverwrite);
    fs::copy_file(_file, partial, kOverwrite);
    fs::rename(partial, copy);
  } catch (const fs::filesystem_error&) {
    RemoveAll({partial, copyOfLog});
    throw;
  }
  Log::Warning("A copy of {} is kept as {}", _file.string(), copy.string());
  _keptCopy = copy;
}

// The new file is finished under another name and then takes the old one's place in one step.
void Prefs::Rebuild() {
  _database.reset();
  // The maintenance tool reads the file now and then, and a reader would go on with the old log.
  if (StoreFiles::InUse(_file)) throw Error("it is open in another program, and is rebuilt once it is not");
  const fs::path fresh = WithSuffix(_file, ".new");
  const std::vector<fs::path> made = StoreFiles::WithCompanions(fresh);
  RemoveAll(made);
  for (const auto& [key, value] : _values) _changedKeys.insert(key);
  try {
    const auto database = OpenForWriting(fresh);
    WriteChanges(*database);
    database->exec("PRAGMA wal_checkpoint(TRUNCATE)");
  } catch (const SQLite::Exception&) {
    RemoveAll(made);
    throw;
  }
  // The old file's log would be replayed into the new one, so a log that cannot go stops the save.
  for (const fs::path& companion : StoreFiles::WithCompanions(_file) | std::views::drop(1))
    fs::remove(companion);
  fs::rename(fresh, _file);
}

}  // namespace df
