#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace df {

class AnalyticsClient;
class Database;
struct AnalyticsEvent;
struct Record;

/// The best clear times in ascending order.
struct Ranking {
  struct Row {
    int rank = 0;
    std::string name;
    float score = 0;
  };

  std::vector<Row> rows;
  /// The player's rank among these rows, or -1.
  int ownRank = -1;
};

/// The player's entry in the ranking, wherever it stands.
struct OwnRecord {
  bool exists = false;
  std::string name;
  float score = -1;
  std::string recordKey;
};

/// Starts the online services, keeps the ranking and sends analytics events.
///
/// Call it from the main thread. Answers may come at once or on a worker thread; a screen passes them through
/// its RequestQueue. Until it is connected, the ranking operations do nothing and never answer.
class RankingService {
 public:
  /// Runs only once a write has succeeded and the record read back is the one written, with its key.
  using Done = std::function<void(const std::string& recordKey)>;
  /// Runs when a read or write has failed; the failure itself is logged.
  using Failed = std::function<void()>;
  static constexpr char kCollection[] = "ranking";
  static constexpr int kBoardSize = 100;
  /// The most characters a name may have; the registration screen's field holds no more.
  static constexpr int kLongestName = 16;
  /// The shortest clear time that is registered.
  static constexpr float kShortestClearTime = 60;
  /// When records that the game leaves out fill the first 100, the board reads further, up to this many.
  static constexpr int kFurthestRead = 1600;

  struct Entry;
  struct Own;

  /// The record's name, unless it lacks one, or has one that the game could not have written.
  static std::optional<std::string> NameOf(const Record& record);
  /// Whether the board shows this record: only one that the game could have written.
  static bool Shows(const Record& record);

  ~RankingService();

  /// Connects, unless it already has, and answers every caller once the outcome is known. Callers that come
  /// while a start is on its way wait for its outcome.
  void Init(std::function<void(bool connected)> callback);
  bool connected() const;

  /// Starts the service if need be. The event is dropped when it cannot connect.
  void LogEvent(const std::string& eventName);
  void LogEvent(const std::string& eventName, const std::string& paramName, int value);

  /// The best 100 records that the game could have written; the player's rank is that of the record at the
  /// key the save keeps. A save that registered its time before the game kept that key first takes the key of
  /// the record it registered, or, when there is none, offers the time again.
  void GetRanking(const std::function<void(Ranking)>& callback, const Failed& failed = {});
  /// The record at the key the save keeps, as long as it is still the player's. Whatever else carries the
  /// player's id is not theirs: anyone can read that id off the board and write under it.
  void FindMyScore(const std::function<void(OwnRecord)>& callback, const Failed& failed = {});
  void AddScore(const std::string& name, float score, Done done, Failed failed = {});
  /// Replaces the whole record.
  void UpdateMyScore(const std::string& recordKey, const std::string& name, float newScore, Done done,
                     Failed failed = {});

  /// The player's record for this name and score, as of now.
  static nlohmann::ordered_json MakeData(const std::string& name, float score);

  Database& database() { return *_database; }

 protected:
  RankingService(std::optional<int> boardLimit, std::string addsTo);

 private:
  using Records = std::vector<Record>;
  using Entries = std::vector<Entry>;
  /// What the look-up for a save's registered record found, for the main thread to keep in the save.
  struct Found {
    std::string userId;
    std::string recordKey;
  };

  void FinishStartUp(const std::string& problem);
  /// Who the player is on the board, once the save keeps what the last look-up for its record found.
  Own OwnNow();
  void FindRegisteredRecord(const Own& own, float clearRecord, const std::function<void(const Own&)>& then,
                            const Failed& failed);
  void ReadRanking(const Own& own, const std::function<void(Ranking)>& callback, const Failed& failed);
  void Send(AnalyticsEvent event);
  void ReadBoard(int asked, const std::shared_ptr<std::set<std::string>>& leftOut,
                 const std::function<void(std::optional<Entries>)>& answer);
  void OnRankingChanged(const Records& board);
  void OnMyRecordChanged(const std::string& recordKey, const std::string& userId, const Records& mine);
  void ListenToOwnRecord(const std::string& recordKey, const std::string& userId);
  void ReadBack(const std::string& collection, const nlohmann::ordered_json& written,
                const std::string& recordKey, const Done& done, const Failed& failed);
  void ForgetCaches();

  const std::optional<int> _boardLimit;
  const std::string _addsTo;
  AnalyticsClient& _analytics;
  bool _rankingCallbackRegistered = false;
  std::optional<int> _myRecordListener;

  mutable std::mutex _mutex;  // Guards the fields from here to the database.
  bool _connected = false;
  std::vector<std::function<void(bool)>> _waitingForStartUp;
  std::string _myRecordKey;
  std::optional<Found> _foundRegistered;
  std::shared_ptr<const Entries> _cachedRanking;
  OwnRecord _cachedRecord;
  /// The keys of the records that the listeners' last reports left out.
  std::set<std::string> _leftOutOfBoard, _leftOutOfOwn;

  std::unique_ptr<Database> _database;  // Last, so that its threads end before what they use.
};

}  // namespace df
