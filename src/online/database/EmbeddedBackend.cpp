#include "online/database/EmbeddedBackend.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <random>
#include <set>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/prefs/StoreFiles.h"
#include "online/database/RecordFields.h"
#include "online/database/Worker.h"

namespace df {
namespace {

constexpr int kBusyTimeoutMilliseconds = 1000;
constexpr int kOpenAttempts = 20;
constexpr std::chrono::milliseconds kPollInterval{50};

constexpr char kSchema[] = R"(
  CREATE TABLE IF NOT EXISTS records(collection TEXT, key TEXT, value TEXT, PRIMARY KEY(collection, key));
  CREATE INDEX IF NOT EXISTS by_score ON records(collection, json_extract(value, '$.score'), key);
  CREATE INDEX IF NOT EXISTS by_user_id ON records(collection, json_extract(value, '$.user_id'), key);)";

/// Each record is read on its own: one that another program wrote and that cannot be read stays as its key
/// alone, so that the tool can remove it. It is reported unless it is in `reported`, which then holds the
/// keys of those left out this time.
Snapshot Select(SQLite::Database& store, const Query& query, std::set<std::string>* reported = nullptr) {
  const std::string field = query.orderBy == Query::Order::Key
                                ? std::string("key")
                                : fmt::format("json_extract(value, '$.{}')", query.field());
  SQLite::Statement select(
      store, fmt::format("SELECT key, value FROM records WHERE collection = ?1 {} ORDER BY {}, key LIMIT ?2",
                         query.equalTo ? "AND " + field + " = ?3" : "", field));
  select.bind(1, query.collection);
  select.bind(2, query.limitToFirst.value_or(-1));
  if (query.equalTo) select.bind(3, *query.equalTo);

  Snapshot snapshot;
  std::set<std::string> leftOut;
  while (select.executeStep()) {
    const std::string key = select.getColumn(0).getString();
    try {
      const std::string text = select.getColumn(1).getString();
      if (text.size() > kLargestRecord) throw Error("it is larger than {} bytes", kLargestRecord);
      snapshot.push_back(ReadRecordText(key, text));
    } catch (const Error& error) {
      if (!reported || !reported->contains(key))
        Log::Error("The record {} is left out: {}", key, error.what());
      snapshot.push_back({key, nullptr});
      leftOut.insert(key);
    }
  }
  if (reported) *reported = std::move(leftOut);
  return snapshot;
}

/// What is wrong with the file, or nothing. Trouble that is not the file's own, such as a lock, is thrown.
std::string Diagnose(const std::filesystem::path& file) {
  const auto made = StoreFiles::NotThereYet(file);
  try {
    SQLite::Database store(file.string(), SQLite::OPEN_READONLY, kBusyTimeoutMilliseconds);
    const std::string verdict = store.execAndGet("PRAGMA integrity_check(1)").getString();
    return verdict == "ok" ? "" : verdict;
  } catch (const SQLite::Exception& failure) {
    StoreFiles::RemoveAll(made);
    if (!StoreFiles::MeansDamage(failure.getErrorCode())) throw;
    return failure.what();
  }
}

/// Copies the records that can still be read, all of them or, on a failure other than a record that is no
/// longer JSON (a full disk), none.
void Salvage(const std::filesystem::path& damaged, SQLite::Database& store) {
  int kept = 0;
  SQLite::Transaction transaction(store);
  SQLite::Statement insert(store, "INSERT OR IGNORE INTO records VALUES(?, ?, ?)");
  std::optional<SQLite::Exception> failed;
  const auto keep = [&](SQLite::Statement& row) {
    if (failed) return;
    try {
      for (int column = 0; column < 3; ++column) insert.bind(column + 1, row.getColumn(column).getString());
      kept += insert.exec();
    } catch (const SQLite::Exception& failure) {
      // The indexes read the text as JSON, so a record that no longer is cannot be kept.
      if ((failure.getErrorCode() & 0xff) != SQLITE_ERROR) failed = failure;
    }
    insert.tryReset();
  };
  StoreFiles::ReadFromBothEnds(damaged, "SELECT collection, key, value FROM records", keep);
  if (failed) throw *failed;
  transaction.commit();
  Log::Info("{} records of {} were kept", kept, damaged.string());
}

bool CannotBeWritten(const SQLite::Exception& failure) {
  const int code = failure.getErrorCode() & 0xff;
  return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM;
}

/// The store, or when its folder or file cannot be written, the records as they stand: a ranking that cannot
/// take new times can still be shown.
std::unique_ptr<SQLite::Database> OpenStore(const std::filesystem::path& file) {
  try {
    return OpenSharedStore(file, kSchema);
  } catch (const SQLite::Exception& failure) {
    if (!CannotBeWritten(failure) || !std::filesystem::is_regular_file(file)) throw;
    // Without the right to write beside it, SQLite can read the file only as one that nobody changes.
    auto store = std::make_unique<SQLite::Database>(StoreFiles::ImmutableUri(file),
                                                    SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    store->execAndGet("SELECT count(*) FROM records");
    Log::Warning("{} cannot be written ({}); its records are shown as they stand", file.string(),
                 failure.what());
    return store;
  }
}

/// Keys sort by the time they were made, so of two equal scores the earlier ranks first.
std::string NewKey() {
  const std::chrono::nanoseconds now = std::chrono::system_clock::now().time_since_epoch();
  return fmt::format("{:016x}{:08x}", now.count(), std::random_device()());
}

}  // namespace

std::unique_ptr<SQLite::Database> OpenSharedStore(const std::filesystem::path& file, const char* schema) {
  if (const std::string why = StoreFiles::WhyUnusable(file); !why.empty()) throw Error("{}", why);
  // What a failed attempt made, such as an empty store and log on a full disk, goes with it.
  const auto made = StoreFiles::NotThereYet(file);
  for (int attempt = 1;; ++attempt) {
    try {
      auto store = std::make_unique<SQLite::Database>(
          file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMilliseconds);
      store->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
      store->exec(schema);
      return store;
    } catch (const SQLite::Exception& failure) {
      // When two connections set a new file up together, SQLite turns one away without waiting.
      if (failure.getErrorCode() != SQLITE_BUSY || attempt == kOpenAttempts) {
        StoreFiles::RemoveAll(made);
        throw;
      }
      std::this_thread::sleep_for(kPollInterval);
    }
  }
}

std::optional<std::filesystem::path> SetAsideIfDamaged(const std::filesystem::path& file) {
  StoreFiles::MakeRoomFor(file);
  if (const std::string why = StoreFiles::WhyUnusable(file); !why.empty()) throw Error("{}", why);
  if (!std::filesystem::exists(file)) return std::nullopt;
  StoreFiles::LetCompanionsFollow(file);
  const std::string problem = Diagnose(file);
  if (problem.empty()) return std::nullopt;
  const auto copy = StoreFiles::SetAsideStore(file);
  if (!copy) {
    Log::Error(
        "{} cannot be read in full: {}; it is open elsewhere, so it stays in use until it can be set aside",
        file.string(), problem);
  } else {
    Log::Error("{} cannot be read in full: {}; it is kept as {}, and a new one is started", file.string(),
               problem, copy->string());
  }
  return copy;
}

EmbeddedBackend::EmbeddedBackend(std::filesystem::path file) : _file(std::move(file)) {}

EmbeddedBackend::~EmbeddedBackend() = default;

SQLite::Database& EmbeddedBackend::store() {
  if (!_store) _store = OpenStore(_file);
  return *_store;
}

void EmbeddedBackend::Prepare(std::stop_token) {
  try {
    if (auto damaged = SetAsideIfDamaged(_file)) _salvageFrom = std::move(damaged);
  } catch (const SQLite::Exception& failure) {
    // What cannot be written cannot be set aside either; it is read as it stands.
    if (!CannotBeWritten(failure)) throw;
  }
  try {
    store();
    // Kept until it has worked, so that a start that fails (a full disk) rescues the records when it is
    // tried again.
    if (_salvageFrom) Salvage(*_salvageFrom, *_store);
    _salvageFrom.reset();
  } catch (const SQLite::Exception&) {
    _store.reset();
    throw;
  }
}

Snapshot EmbeddedBackend::Read(const Query& query, std::stop_token) {
  return Select(store(), query);
}

std::vector<std::string> EmbeddedBackend::Keys(const std::string& collection, std::stop_token) {
  SQLite::Statement select(store(), "SELECT key FROM records WHERE collection = ? ORDER BY key");
  select.bind(1, collection);
  std::vector<std::string> keys;
  while (select.executeStep()) keys.push_back(select.getColumn(0).getString());
  return keys;
}

std::string EmbeddedBackend::Push(const std::string& collection, const Json& value, std::stop_token stop) {
  const Record record{NewKey(), value};
  Replace(collection, record, stop);
  return record.key;
}

void EmbeddedBackend::Replace(const std::string& collection, const Record& record, std::stop_token) {
  SQLite::Statement insert(store(), "INSERT OR REPLACE INTO records VALUES(?, ?, ?)");
  insert.bind(1, collection);
  insert.bind(2, record.key);
  insert.bind(3, ToText(record.value));
  insert.exec();
}

void EmbeddedBackend::Remove(const std::string& collection, const std::string& key, std::stop_token) {
  SQLite::Statement remove(store(), "DELETE FROM records WHERE collection = ? AND key = ?");
  remove.bind(1, collection);
  remove.bind(2, key);
  remove.exec();
}

void EmbeddedBackend::Watch(const Query& query, const Listener& listener, std::stop_token stop) {
  // A connection of its own: its data version moves whenever any other one commits.
  const auto watcher = OpenStore(_file);
  std::optional<int> seenVersion;
  std::optional<Snapshot> reported;
  std::set<std::string> leftOut;
  do {
    const int version = watcher->execAndGet("PRAGMA data_version").getInt();
    if (std::exchange(seenVersion, version) == version) continue;
    if (Snapshot snapshot = Select(*watcher, query, &leftOut); snapshot != reported)
      listener(reported.emplace(std::move(snapshot)));
  } while (SleepUnlessStopped(kPollInterval, stop));
}

}  // namespace df
