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
using StoreFiles::WithSuffix;

/// The file, then the companion files that SQLite may keep beside it.
std::vector<fs::path> WithCompanions(const fs::path& file) {
  return {file, WithSuffix(file, kLogSuffix), WithSuffix(file, "-shm"), WithSuffix(file, "-journal")};
}

/// Those of WithCompanions(file) that do not exist yet.
std::vector<fs::path> Missing(const fs::path& file) {
  std::vector<fs::path> missing = WithCompanions(file);
  std::erase_if(missing, [](const fs::path& name) { return fs::exists(fs::symlink_status(name)); });
  return missing;
}

/// Removes what an attempt that failed made, such as an empty log on a full disk.
void RemoveAll(const std::vector<fs::path>& files) {
  for (const fs::path& file : files) {
    std::error_code ignored;
    fs::remove(file, ignored);
  }
}

std::unique_ptr<SQLite::Database> OpenForWriting(const fs::path& file) {
  auto database = std::make_unique<SQLite::Database>(
      file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMilliseconds);
  // With a write-ahead log a commit is atomic without waiting for the disk, which keeps frequent saves cheap.
  database->exec(
      "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT)");
  return database;
}

bool Writable(const fs::path& file) {
  return access(file.c_str(), W_OK) == 0 && access(file.parent_path().c_str(), W_OK) == 0;
}

/// Tells a write that failed on the file's contents from one that failed on the disk, permissions or a lock.
bool MeansDamage(const SQLite::Exception& failure, const fs::path& file) {
  // A broken header can mark the file as read-only.
  if ((failure.getErrorCode() & 0xff) == SQLITE_READONLY) return Writable(file);
  return StoreFiles::MeansDamage(failure.getErrorCode());
}

}  // namespace

Prefs::Prefs() : Prefs(Engine::options().dataFolder / "prefs.db", Engine::options().writesPrefs) {}

Prefs::Prefs(fs::path file, bool writes) : _file(std::move(file)), _writes(writes) {
  if (_writes) StoreFiles::MakeRoomFor(_file);
  try {
    if (fs::exists(_file)) ReadSound();
  } catch (const std::exception& error) {
    ReportDamage(error.what());
    Salvage();
  }
}

// Reading a file whose log is in use makes companion files, which a full disk or a read-only folder refuses.
// Such a file is sound, and is read as it stands on disk.
void Prefs::ReadSound() {
  const std::vector<fs::path> missing = Missing(_file);
  try {
    return Read(_file.string());
  } catch (const SQLite::Exception& failure) {
    if (StoreFiles::MeansDamage(failure.getErrorCode())) throw;
    _values.clear();
    if (_writes) ReportReadTrouble(failure, missing);
  }
  try {
    Read(StoreFiles::ImmutableUri(_file));
  } catch (const SQLite::Exception& failure) {
    if (StoreFiles::MeansDamage(failure.getErrorCode())) throw;
    // What cannot be read must not be written over.
    Log::Error("{} cannot be read, so nothing is saved over it: {}", _file.string(), failure.what());
    _values.clear();
    _unreadable = _lastSaveFailed = true;
  }
}

/// Says what keeps the file from being read as usual, and removes what the attempt made.
void Prefs::ReportReadTrouble(const SQLite::Exception& failure, const std::vector<fs::path>& made) {
  RemoveAll(made);
  const fs::path log = WithSuffix(_file, kLogSuffix);
  if (!Writable(_file)) {
    Log::Error("{} cannot be written, so nothing is saved until it can be: {}", _file.string(),
               failure.what());
    _lastSaveFailed = true;  // That has been said.
  } else if (fs::exists(log) && !fs::is_empty(log)) {
    Log::Warning("{} is read without the changes in its log, which cannot be opened: {}", _file.string(),
                 failure.what());
  }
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
  if (_unreadable) return false;
  if (_changedKeys.empty() || !_writes) return true;
  try {
    if (!_rebuildOwed) UpdateInPlace();
    if (_copyOwed) KeepCopy();
    _copyOwed = false;
    if (_rebuildOwed) Rebuild();
    _changedKeys.clear();
    _rebuildOwed = _lastSaveFailed = false;
  } catch (const std::exception& error) {
    // The game saves many times a minute; one line says it all until a save succeeds again.
    if (!_lastSaveFailed)
      Log::Error("{} could not be saved and stays as it was: {}", _file.string(), error.what());
    _lastSaveFailed = true;
    _database.reset();
  }
  return !_lastSaveFailed;
}

void Prefs::ReportDamage(std::string_view problem) {
  Log::Error("{} cannot be read in full: {}", _file.string(), problem);
  _copyOwed = _rebuildOwed = _damaged = true;
}

// A read-only connection never folds the log into the file, so a damaged one stays as it was found.
void Prefs::Read(const std::string& name) {
  SQLite::Database database(name, SQLite::OPEN_READONLY | SQLite::OPEN_URI, kBusyTimeoutMilliseconds);
  // The very first save was cut short.
  if (database.execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0 &&
      database.execAndGet("PRAGMA page_count").getInt() <= 1) {
    return;
  }
  SQLite::Statement rows(database, kSelectRows);
  while (rows.executeStep())
    _values.try_emplace(rows.getColumn(0).getString(), rows.getColumn(1).getString());
  const std::string verdict = database.execAndGet("PRAGMA integrity_check(1)").getString();
  if (verdict != "ok") throw Error("{}", verdict);
}

void Prefs::Salvage() {
  StoreFiles::ReadFromBothEnds(_file, kSelectRows, [this](SQLite::Statement& row) {
    _values.try_emplace(row.getColumn(0).getString(), row.getColumn(1).getString());
  });
}

void Prefs::UpdateInPlace() {
  const std::vector<fs::path> missing = Missing(_file);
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

void Prefs::KeepCopy() const {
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
}

// The new file is finished under another name and then takes the old one's place in one step.
void Prefs::Rebuild() {
  _database.reset();
  const fs::path fresh = WithSuffix(_file, ".new");
  const std::vector<fs::path> made = WithCompanions(fresh);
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
  // The old file's log would be replayed into the new one, so a log that cannot go stops the save. Nothing
  // else has the old file open: the data folder is this launch's alone.
  for (const fs::path& companion : WithCompanions(_file) | std::views::drop(1)) fs::remove(companion);
  fs::rename(fresh, _file);
}

}  // namespace df
