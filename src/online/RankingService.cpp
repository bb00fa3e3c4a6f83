#include "online/RankingService.h"

#include <cmath>
#include <limits>
#include <set>

#include "core/utility/Conversions.h"
#include "core/utility/Encoding.h"
#include "data/save/GameManager.h"
#include "engine/base/Log.h"
#include "engine/text/Utf8.h"
#include "online/AnalyticsManager.h"
#include "online/database/Database.h"

namespace df {
namespace {

constexpr char kAuthKey[] = DEEPFLOOR_RANKING_KEY;
constexpr char kVersion[] = DEEPFLOOR_VERSION;
constexpr char kPlatform[] = "Linux";
/// Timestamps count from the year 1.
constexpr std::chrono::seconds kYearOneToUnixEpoch{62'135'596'800};

/// How many records under the player's id are read: the game writes one, and others that anyone could add
/// under that id must not fill the memory.
constexpr int kOwnRecordsRead = 10;

}  // namespace

/// What the board shows of a record.
struct RankingService::Entry {
  std::string key;
  std::string userId;
  std::string name;
  float score;
};

namespace {

using Entry = RankingService::Entry;

std::optional<std::string> StringOf(const Record& record, const char* field) {
  const auto found = record.value.find(field);
  if (found == record.value.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

/// The score as a time a run could have taken: a number no shorter than registration accepts, whose minutes
/// the list can show.
std::optional<float> ScoreOf(const Record& record) {
  const auto found = record.value.find("score");
  if (found == record.value.end() || !found->is_number()) return std::nullopt;
  const double score = found->get<double>();
  constexpr double kLongestShownTime = 60. * std::numeric_limits<int>::max();
  if (!std::isfinite(score) || score < RankingService::kShortestClearTime || score >= kLongestShownTime)
    return std::nullopt;
  return static_cast<float>(score);
}

/// Records are other people's input: one that lacks a field, holds one of another type than the game
/// writes, or whose score is not such a time, counts as absent.
std::optional<Entry> ReadEntry(const Record& record) {
  const auto userId = StringOf(record, "user_id");
  const auto name = RankingService::NameOf(record);
  const auto score = ScoreOf(record);
  if (!userId || !name || !score) return std::nullopt;
  return Entry{record.key, *userId, *name, *score};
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
        Log::Warning("The record {} is left out: the game could not have written it", record.key);
      missing.insert(record.key);
    }
  }
  if (leftOut) *leftOut = std::move(missing);
  return entries;
}

Ranking ToRanking(const std::vector<Entry>& board, const std::string& userId) {
  Ranking ranking;
  for (const auto& entry : board) {
    const int rank = static_cast<int>(ranking.rows.size()) + 1;
    ranking.rows.push_back({rank, entry.name, entry.score});
    if (entry.userId == userId) ranking.ownRank = rank;
  }
  return ranking;
}

/// Only a record that carries the player's id: a server could answer with anyone's.
OwnRecord ToOwnRecord(const std::vector<Entry>& mine, const std::string& userId) {
  for (const auto& entry : mine) {
    if (entry.userId == userId) return {true, entry.name, entry.score, entry.key};
  }
  return {};
}

Query RecordsOf(const std::string& userId) {
  return {RankingService::kCollection, Query::Order::UserId, userId, kOwnRecordsRead};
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

void RankingService::GetRanking(const std::function<void(Ranking)>& callback, const Failed& failed) {
  if (!connected()) return;
  const std::string userId = GameManager::Get().data.userId;
  std::unique_lock lock(_mutex);
  const auto cached = _cachedRanking;
  lock.unlock();
  if (cached) return callback(ToRanking(*cached, userId));

  const Query board{.collection = kCollection, .limitToFirst = _boardLimit};
  if (!std::exchange(_rankingCallbackRegistered, true)) {
    _database->Listen(board, [this](const Snapshot& snapshot) { OnRankingChanged(snapshot); });
  }
  _database->Read(board, [=](const std::optional<Snapshot>& snapshot) {
    if (snapshot) return callback(ToRanking(ReadEntries(*snapshot), userId));
    if (failed) failed();
  });
}

// Only what the board shows is kept, however many records the stream has brought.
void RankingService::OnRankingChanged(const Snapshot& board) {
  const std::scoped_lock lock(_mutex);
  auto entries = ReadEntries(board, &_leftOutOfBoard);
  _cachedRanking = board.empty() ? nullptr : std::make_shared<const Entries>(std::move(entries));
}

void RankingService::FindMyScore(const std::function<void(OwnRecord)>& callback, const Failed& failed) {
  if (!connected()) return;
  const std::string userId = GameManager::Get().data.userId;
  ListenToOwnRecord(userId);
  std::unique_lock lock(_mutex);
  const OwnRecord cached = _cachedRecord;
  lock.unlock();
  if (cached.score > 0) return callback(cached);

  _database->Read(RecordsOf(userId), [=](const std::optional<Snapshot>& snapshot) {
    if (snapshot) return callback(ToOwnRecord(ReadEntries(*snapshot), userId));
    if (failed) failed();
  });
}

void RankingService::ListenToOwnRecord(const std::string& userId) {
  const std::scoped_lock lock(_mutex);
  if (_myRecordListener && _myRecordUserId == userId) return;
  if (_myRecordListener) _database->Unlisten(*_myRecordListener);
  _myRecordUserId = userId;
  _cachedRecord = {};
  _myRecordListener = _database->Listen(
      RecordsOf(userId), [this, userId](const Snapshot& mine) { OnMyRecordChanged(userId, mine); });
}

void RankingService::OnMyRecordChanged(const std::string& userId, const Snapshot& mine) {
  const std::scoped_lock lock(_mutex);
  if (userId == _myRecordUserId) _cachedRecord = ToOwnRecord(ReadEntries(mine, &_leftOutOfOwn), userId);
}

void RankingService::AddScore(const std::string& name, float score, Done done, Failed failed) {
  if (!connected()) return;
  _database->Push(_addsTo, MakeData(name, score),
                  [done = ForgettingCaches(std::move(done), std::move(failed))](const auto& key) {
                    done(key.has_value());
                  });
}

void RankingService::UpdateMyScore(const std::string& recordKey, const std::string& name, float newScore,
                                   Done done, Failed failed) {
  if (connected()) {
    _database->Replace(kCollection, {recordKey, MakeData(name, newScore)},
                       ForgettingCaches(std::move(done), std::move(failed)));
  }
}

// The listeners lag behind a write, and the list that opens right after it must show it.
std::function<void(bool)> RankingService::ForgettingCaches(Done done, Failed failed) {
  return [this, done = std::move(done), failed = std::move(failed)](bool succeeded) {
    if (!succeeded) {
      if (failed) failed();
      return;
    }
    std::unique_lock lock(_mutex);
    _cachedRanking = nullptr;
    _cachedRecord = {};
    lock.unlock();
    if (done) done();
  };
}

std::optional<std::string> RankingService::NameOf(const Record& record) {
  auto name = StringOf(record, "username");
  if (name && std::ssize(ToCodePoints(*name)) > kLongestName) return std::nullopt;
  return name;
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
