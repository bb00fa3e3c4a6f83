#include "engine/prefs/Prefs.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>

#include "engine/Engine.h"
#include "engine/base/Error.h"
#include "engine/prefs/StoreFiles.h"

namespace df {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMilliseconds = 250;
constexpr const char* kLogSuffix = "-wal";
constexpr const char* kLogIndexSuffix = "-shm";

fs::path WithSuffix(fs::path file, std::string_view suffix) {
  return file += suffix;
}

void RemoveCompanionFiles(const fs::path& file) {
  for (const char* suffix : {kLogSuffix, kLogIndexSuffix, "-journal"}) fs::remove(WithSuffix(file, suffix));
}

std::unique_ptr<SQLite::Database> OpenForWriting(const fs::path& file) {
  fs::create_directories(file.parent_path());
  auto database = std::make_unique<SQLite::Database>(
      file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMilliseconds);
  // With a write-ahead log a commit is atomic without waiting for the disk, which keeps frequent saves cheap.
  database->exec(
      "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT)");
  return database;
}

/// Names the file in a way that lets SQLite read it without locks or companion files.
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (const unsigned char letter : file.string()) uri += fmt::format("%{:02X}", letter);
  return uri + "?immutable=1";
}

bool Writable(const fs::path& file) {
  return access(file.c_str(), W_OK) == 0 && access(file.parent_path().c_str(), W_OK) == 0;
}

/// Tells a write that failed on the file's contents from one that failed on the disk, permissions or a lock.
bool MeansDamage(const SQLite::Exception& failure, const fs::path& file) {
  const int code = failure.getErrorCode();
  // A broken header can mark the file as read-only.
  if (code == SQLITE_READONLY) return Writable(file);
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
}

}  // namespace

Prefs::Prefs() : Prefs(Engine::options().dataFolder / "prefs.db") {}

Prefs::Prefs(fs::path file) : _file(std::move(file)) {
  StoreFiles::MakeRoomFor(_file);
  try {
    if (!fs::exists(_file)) return;
    try {
      Read(_file.string());
    } catch (const SQLite::Exception& failure) {
      // Reading a file whose log is in use makes companion files, which a read-only folder refuses.
      const int code = failure.getErrorCode();
      if ((code != SQLITE_READONLY && code != SQLITE_CANTOPEN) || Writable(_file)) throw;
      Log::Error("{} cannot be written, so nothing is saved until it can be: {}", _file.string(),
                 failure.what());
      _lastSaveFailed = true;  // That has been said.
      _values.clear();
      Read(ImmutableUri(_file));
    }
  } catch (const std::exception& error) {
    ReportDamage(error.what());
    Salvage();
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
  if (_changedKeys.empty()) return true;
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
  ReadRows(database, "ASC");
  const std::string verdict = database.execAndGet("PRAGMA integrity_check(1)").getString();
  if (verdict != "ok") throw Error("{}", verdict);
}

// A scan ends at the first broken row, so the table is read from both ends. The second way of opening the
// file misses what is still in the log, but works where companion files cannot be made, as in a read-only
// folder.
void Prefs::Salvage() {
  for (const std::string& name : {_file.string(), ImmutableUri(_file)}) {
    for (const char* order : {"ASC", "DESC"}) {
      try {
        SQLite::Database database(name, SQLite::OPEN_READONLY | SQLite::OPEN_URI);
        database.exec(
            "PRAGMA writable_schema = ON");  // Also accepts a file that is shorter than its header says.
        ReadRows(database, order);
      } catch (const std::exception&) {
        // Already reported; the rows read so far are kept.
      }
    }
  }
}

void Prefs::ReadRows(SQLite::Database& database, std::string_view order) {
  SQLite::Statement rows(database, fmt::format("SELECT key, value FROM prefs ORDER BY rowid {}", order));
  while (rows.executeStep())
    _values.try_emplace(rows.getColumn(0).getString(), rows.getColumn(1).getString());
}

void Prefs::UpdateInPlace() {
  try {
    if (!_database) _database = OpenForWriting(_file);
    WriteChanges(*_database);
  } catch (const SQLite::Exception& failure) {
    if (!MeansDamage(failure, _file)) throw;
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

  // It gets its name only once it is whole, so that retries on a full disk leave no pile of fragments.
  const fs::path partial = WithSuffix(_file, ".partial");
  const fs::path log = WithSuffix(_file, kLogSuffix);
  constexpr auto kOverwrite = fs::copy_options::overwrite_existing;
  if (fs::exists(log) && !fs::is_empty(log)) fs::copy_file(log, WithSuffix(copy, kLogSuffix), kOverwrite);
  fs::copy_file(_file, partial, kOverwrite);
  fs::rename(partial, copy);
  Log::Warning("A copy of {} is kept as {}", _file.string(), copy.string());
}

// The new file is finished under another name and then takes the old one's place in one step.
void Prefs::Rebuild() {
  _database.reset();
  const fs::path fresh = WithSuffix(_file, ".new");
  fs::remove(fresh);
  RemoveCompanionFiles(fresh);
  for (const auto& [key, value] : _values) _changedKeys.insert(key);
  {
    const auto database = OpenForWriting(fresh);
    WriteChanges(*database);
    database->exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  RemoveCompanionFiles(_file);
  fs::rename(fresh, _file);
}

}  // namespace df
