#include "online/RankingService.h"

#include <set>

#include "core/utility/Conversions.h"
#include "core/utility/Encoding.h"
#include "data/save/GameManager.h"
#include "engine/base/Log.h"
#include "engine/text/Utf8.h"
#include "online/AnalyticsManager.h"
#include "online/database/Database.h"
#include "online/database/RecordFields.h"

namespace df {
namespace {

constexpr char kAuthKey[] = DEEPFLOOR_RANKING_KEY;
constexpr char kVersion[] = DEEPFLOOR_VERSION;
constexpr char kPlatform[] = "Linux";
/// Timestamps count from the year 1.
constexpr std::chrono::seconds kYearOneToUnixEpoch{62'135'596'800};

}  // namespace

/// What the board shows of a record.
struct RankingService::Entry {
  std::string key;
  std::string userId;
  std::string name;
  float score;
};

/// Who the player is on the board: the id they write under, and the key of the record they wrote.
struct RankingService::Own {
  std::string userId;
  std::string recordKey;

  bool Wrote(const Entry& entry) const {
    return !recordKey.empty() && entry.key == recordKey && entry.userId == userId;
  }
};

namespace {

using Entry = RankingService::Entry;
using Own = RankingService::Own;

/// Records are other people's input: one that the game could not have written counts as absent.
std::optional<Entry> ReadEntry(const Record& record) {
  if (!RankingService::Shows(record)) return std::nullopt;
  const Json& value = record.value;
  return Entry{record.key, value["user_id"].get<std::string>(), value["username"].get<std::string>(),
               value["score"].get<float>()};
}

/// The records that the board can show. Each one left out is logged, unless it was already left out of
/// the last report (`leftOut`, which then holds this report's); one that cannot be read at all was logged
/// where it was read.
std::vector<Entry> ReadEntries(const Snapshot& records, std::set<std::string>* leftOut = nullptr) {
  std::vector<Entry> entries;
  std::set<std::string> missing;
  for (const auto& record : records) {
    if (auto entry = ReadEntry(record)) {
      entries.push_back(std::move(*entry));
    } else if (!record.value.is_null()) {
      if (!leftOut || !leftOut->contains(record.key))
        Log::Warning("The record {} is left out: {}", ShortKey(record.key),
                     WhyNotWritten(record).value_or(""));
      missing.insert(record.key);
    }
  }
  if (leftOut) *leftOut = std::move(missing);
  return entries;
}

Ranking ToRanking(const std::vector<Entry>& board, const Own& own) {
  Ranking ranking;
  for (const auto& entry : board) {
    const int rank = static_cast<int>(ranking.rows.size()) + 1;
    ranking.rows.push_back({rank, entry.name, entry.score});
    if (own.Wrote(entry)) ranking.ownRank = rank;
  }
  return ranking;
}

OwnRecord ToOwnRecord(const std::vector<Entry>& mine, const Own& own) {
  for (const auto& entry : mine) {
    if (own.Wrote(entry)) return {true, entry.name, entry.score, entry.key};
  }
  return {};
}

Query RecordAt(const std::string& recordKey) {
  return {RankingService::kCollection, Query::Order::Key, recordKey, 1};
}

/// A save that registered its time before the game kept the key of the record it wrote.
bool LacksItsRecordKey(const SaveData& save) {
  return save.rankingRegistered && save.clearRecord > 0 && save.rankingRecordKey.empty();
}

bool ReportIfOffline(const std::string& problem) {
  if (!problem.empty()) Log::Error("Could not resolve all Firebase dependencies: {}", problem);
  return !problem.empty();
}

}  // namespace

RankingService::RankingService(std::optional<int> boardLimit, std::string addsTo)
    : _boardLimit(boardLimit),
      _addsTo(std::move(addsTo)),
      _analytics(Service<AnalyticsClient>()),
      _database(std::make_unique<Database>(Database::ChooseBackend())) {}

RankingService::~RankingService() = default;

// A start that failed is tried again by the next call: a lock, a folder that cannot be written or a
// network that is down may all pass.
void RankingService::Init(std::function<void(bool)> callback) {
  std::unique_lock lock(_mutex);
  if (_connected) {
    lock.unlock();
    return callback(true);
  }
  _waitingForStartUp.push_back(std::move(callback));
  if (_waitingForStartUp.size() == 1)
    _database->Check([this](const auto& problem) { FinishStartUp(problem); });
}

void RankingService::FinishStartUp(const std::string& problem) {
  const bool connected = !ReportIfOffline(problem);
  if (connected) Log::Info("Firebase ready.");
  std::unique_lock lock(_mutex);
  _connected = connected;
  const auto waiting = std::exchange(_waitingForStartUp, {});
  lock.unlock();
  for (const auto& callback : waiting) callback(connected);
}

bool RankingService::connected() const {
  const std::scoped_lock lock(_mutex);
  return _connected;
}

void RankingService::LogEvent(const std::string& eventName) {
  Send({eventName});
}

void RankingService::LogEvent(const std::string& eventName, const std::string& paramName, int value) {
  Send({eventName, {{paramName, value}}});
}

void RankingService::Send(AnalyticsEvent event) {
  Init([this, event = std::move(event)](bool connected) {
    if (connected) _analytics.Send(event);
  });
}

RankingService::Own RankingService::OwnNow() {
  std::unique_lock lock(_mutex);
  const auto found = std::exchange(_foundRegistered, std::nullopt);
  lock.unlock();
  auto& data = GameManager::Get().data;
  if (found && found->userId == data.userId && LacksItsRecordKey(data.saveData)) {
    if (found->recordKey.empty()) {
      Log::Warning("No record in the ranking holds the registered time; it is offered again");
      data.saveData.rankingRegistered = false;
    } else {
      Log::Info("The registered time is the record {}", ShortKey(found->recordKey));
      data.saveData.rankingRecordKey = found->recordKey;
    }
    GameManager::Get().SaveData(true);
  }
  return {data.userId, data.saveData.rankingRecordKey};
}

void RankingService::GetRanking(const std::function<void(Ranking)>& callback, const Failed& failed) {
  if (!connected()) return;
  const Own own = OwnNow();
  if (!std::exchange(_rankingCallbackRegistered, true)) {
    _database->Listen(
        {.collection = kCollection, .limitToFirst = _boardLimit},
        [this](const Snapshot& snapshot) { OnRankingChanged(snapshot); },
        [this] {
          const std::scoped_lock lost(_mutex);
          _cachedRanking = nullptr;
        });
  }
  const auto& save = GameManager::Get().data.saveData;
  if (!LacksItsRecordKey(save)) return ReadRanking(own, callback, failed);
  FindRegisteredRecord(
      own, save.clearRecord, [=, this](const Own& found) { ReadRanking(found, callback, failed); }, failed);
}

// The record that an earlier release wrote for the player carries their id and the time the save registered;
// where several do, it is the first written. Anyone can write under that id, so a record with another time
// is never taken for the player's, and then the time is offered again.
void RankingService::FindRegisteredRecord(const Own& own, float clearRecord,
                                          const std::function<void(const Own&)>& then, const Failed& failed) {
  _database->Read(
      {kCollection, Query::Order::UserId, own.userId}, [=, this](const std::optional<Snapshot>& mine) {
        if (!mine) {
          if (failed) failed();
          return;
        }
        const Record* registered = nullptr;
        for (const auto& record : *mine) {
          if (!Shows(record) || record.value["user_id"] != own.userId ||
              record.value["score"].get<float>() != clearRecord)
            continue;
          if (!registered ||
              record.value["timestamp"].get<double>() < registered->value["timestamp"].get<double>())
            registered = &record;
        }
        Found found{own.userId, registered ? registered->key : std::string()};
        std::unique_lock lock(_mutex);
        _foundRegistered = found;
        lock.unlock();
        then({found.userId, found.recordKey});
      });
}

void RankingService::ReadRanking(const Own& own, const std::function<void(Ranking)>& callback,
                                 const Failed& failed) {
  std::unique_lock lock(_mutex);
  const auto cached = _cachedRanking;
  lock.unlock();
  if (cached) return callback(ToRanking(*cached, own));
  ReadBoard(_boardLimit.value_or(0), std::make_shared<std::set<std::string>>(),
            [=](const std::optional<Entries>& board) {
              if (board) return callback(ToRanking(*board, own));
              if (failed) failed();
            });
}

// Records that the game leaves out never shrink the board: while they fill what was asked for, it asks for
// more, until it has its rows or the records run out. Nought asks for every record.
void RankingService::ReadBoard(int asked, const std::shared_ptr<std::set<std::string>>& leftOut,
                               const std::function<void(std::optional<Entries>)>& answer) {
  Query board{.collection = kCollection};
  if (asked > 0) board.limitToFirst = asked;
  _database->Read(board, [=, this](const std::optional<Snapshot>& snapshot) {
    if (!snapshot) return answer(std::nullopt);
    auto entries = ReadEntries(*snapshot, leftOut.get());
    const bool enough = asked == 0 || std::ssize(entries) >= *_boardLimit;
    if (enough || std::ssize(*snapshot) < asked || asked >= kFurthestRead) {
      if (_boardLimit && std::ssize(entries) > *_boardLimit) entries.resize(*_boardLimit);
      return answer(std::move(entries));
    }
    ReadBoard(std::min(asked * 2, kFurthestRead), leftOut, answer);
  });
}

// Only what the board shows is kept, however many records the stream has brought. A stream whose first 100
// hold records that are left out says too little, and the next opening reads further instead.
void RankingService::OnRankingChanged(const Snapshot& board) {
  const std::scoped_lock lock(_mutex);
  auto entries = ReadEntries(board, &_leftOutOfBoard);
  const bool shortened =
      _boardLimit && std::ssize(board) >= *_boardLimit && std::ssize(entries) < *_boardLimit;
  _cachedRanking = board.empty() || shortened ? nullptr : std::make_shared<const Entries>(std::move(entries));
}

void RankingService::FindMyScore(const std::function<void(OwnRecord)>& callback, const Failed& failed) {
  if (!connected()) return;
  const Own own = OwnNow();
  if (own.recordKey.empty()) return callback({});
  ListenToOwnRecord(own.recordKey, own.userId);
  std::unique_lock lock(_mutex);
  const OwnRecord cached = _cachedRecord;
  lock.unlock();
  if (cached.score > 0) return callback(cached);

  _database->Read(RecordAt(own.recordKey), [=](const std::optional<Snapshot>& snapshot) {
    if (snapshot) return callback(ToOwnRecord(ReadEntries(*snapshot), own));
    if (failed) failed();
  });
}

void RankingService::ListenToOwnRecord(const std::string& recordKey, const std::string& userId) {
  const std::scoped_lock lock(_mutex);
  if (_myRecordListener && _myRecordKey == recordKey) return;
  if (_myRecordListener) _database->Unlisten(*_myRecordListener);
  _myRecordKey = recordKey;
  _cachedRecord = {};
  _myRecordListener = _database->Listen(
      RecordAt(recordKey),
      [this, recordKey, userId](const Snapshot& mine) { OnMyRecordChanged(recordKey, userId, mine); },
      [this, recordKey] {
        const std::scoped_lock lost(_mutex);
        if (recordKey == _myRecordKey) _cachedRecord = {};
      });
}

void RankingService::OnMyRecordChanged(const std::string& recordKey, const std::string& userId,
                                       const Snapshot& mine) {
  const std::scoped_lock lock(_mutex);
  if (recordKey == _myRecordKey)
    _cachedRecord = ToOwnRecord(ReadEntries(mine, &_leftOutOfOwn), {userId, recordKey});
}

void RankingService::AddScore(const std::string& name, float score, Done done, Failed failed) {
  if (!connected()) return;
  Json written = MakeData(name, score);
  _database->Push(_addsTo, written, [=, this](const std::optional<std::string>& key) {
    if (!key) {
      if (failed) failed();
      return;
    }
    ReadBack(_addsTo, written, *key, done, failed);
  });
}

void RankingService::UpdateMyScore(const std::string& recordKey, const std::string& name, float newScore,
                                   Done done, Failed failed) {
  if (!connected()) return;
  Json written = MakeData(name, newScore);
  _database->Replace(kCollection, {recordKey, written}, [=, this](bool succeeded) {
    if (!succeeded) {
      if (failed) failed();
      return;
    }
    ReadBack(kCollection, written, recordKey, done, failed);
  });
}

// A time counts as registered only once the database holds what was written: a server may keep something
// else, or nothing, and still answer that it wrote.
void RankingService::ReadBack(const std::string& collection, const Json& written,
                              const std::string& recordKey, const Done& done, const Failed& failed) {
  Query at = RecordAt(recordKey);
  at.collection = collection;
  _database->Read(at, [=, this](const std::optional<Snapshot>& snapshot) {
    // Field by field: a server may give them in another order.
    const auto same = [&](const Record& record) {
      return record.key == recordKey && record.value.is_object() && !record.otherFields &&
             record.value.size() == written.size() &&
             std::ranges::all_of(written.items(), [&](const auto& field) {
               return record.value.value(field.key(), Json()) == field.value();
             });
    };
    const bool held = snapshot && std::ranges::any_of(*snapshot, same);
    if (!held) {
      if (snapshot) Log::Warning("The record {} read back is not the one written", ShortKey(recordKey));
      if (failed) failed();
      return;
    }
    // The listeners lag behind a write, and the list that opens right after it must show it.
    ForgetCaches();
    if (done) done(recordKey);
  });
}

void RankingService::ForgetCaches() {
  const std::scoped_lock lock(_mutex);
  _cachedRanking = nullptr;
  _cachedRecord = {};
}

std::optional<std::string> RankingService::NameOf(const Record& record) {
  const auto found = record.value.is_object() ? record.value.find("username") : record.value.end();
  if (found == record.value.end() || !FieldNamed("username")->Admits(*found)) return std::nullopt;
  return found->get<std::string>();
}

bool RankingService::Shows(const Record& record) {
  return !WhyNotWritten(record);
}

Json RankingService::MakeData(const std::string& name, float score) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  return {{"user_id", GameManager::Get().data.userId},
          {"username", name},
          {"score", score},
          {"timestamp", (now.time_since_epoch() + kYearOneToUnixEpoch).count()},
          {"version", kVersion},
          {"platform", kPlatform},
          {"key", Utility::MD5(kAuthKey)}};
}

}  // namespace df
