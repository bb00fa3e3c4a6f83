#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "data/save/GameManager.h"
#include "online/AnalyticsManager.h"
#include "online/BadwordFilter.h"
#include "online/FirebaseManager.h"
#include "online/OnlineFixture.h"
#include "online/database/EmbeddedBackend.h"
#include "online/database/HostedBackend.h"
#include "online/database/Http.h"
#include "support/ScratchFolder.h"
#include "support/SmallDisk.h"

namespace df {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using Fault = LoopbackDatabase::Fault;

/// The names in a listener's latest report, joined.
class Heard {
 public:
  Backend::Listener Listener() {
    return [this](const Snapshot& snapshot) {
      const std::scoped_lock lock(_mutex);
      _names = "=";
      for (const auto& record : snapshot) _names += record.TextOf("username").value_or("?");
    };
  }
  std::function<bool()> Is(std::string names) {
    return [this, names = std::move(names)] {
      const std::scoped_lock lock(_mutex);
      return _names == "=" + names;
    };
  }

 private:
  std::mutex _mutex;
  std::string _names;
};

class DatabaseTest : public EitherStore {};
INSTANTIATE_TEST_SUITE_P(, DatabaseTest, EitherStore::Both(), EitherStore::NameOf);

TEST_P(DatabaseTest, ListenerFollowsAnotherClientsWritesInOrder) {
  const std::string a = AddRecord("a", 300);
  Heard heard;
  Database database(Database::ChooseBackend());
  database.Listen({.collection = "ranking", .limitToFirst = 3}, heard.Listener());
  EXPECT_TRUE(Eventually(heard.Is("a")));

  const std::string b = AddRecord("b", 99.5);
  AddRecord("c", 300);
  AddRecord("d", 1000);
  EXPECT_TRUE(Eventually(heard.Is("bac")));
  others->Replace("ranking", {a, {{"username", "A"}, {"score", 61}}}, {});
  others->Remove("ranking", b, {});
  EXPECT_TRUE(Eventually(heard.Is("Acd")));
}

TEST_P(DatabaseTest, KeysThatCouldReachOtherRecordsAreRefused) {
  const std::string key = AddRecord("a", 300);
  Database database(Database::ChooseBackend());
  for (const auto& bad : std::vector<std::string>{"", "/", "..", key + "/score", "a#", "a\n",
                                                  std::string(kLongestKey + 1, 'k')}) {
    EXPECT_FALSE(Await<bool>([&](auto done) { database.Remove("ranking", bad, done); })) << bad;
    EXPECT_FALSE(Await<bool>([&](auto done) {
      database.Replace("ranking", {bad, {{"score", 1}}}, done);
    })) << bad;
  }
  EXPECT_TRUE(Await<bool>([&](auto done) { database.Remove("ranking", "?x=' OR 1=1 --", done); }));
  EXPECT_EQ(Stored().size(), 1);
}

TEST_P(DatabaseTest, BoardSkipsRecordsWithoutAPlausibleTimeOrFieldsAndFindsThePlayer) {
  AddRecord("slow", 500);
  for (const Json& score : std::initializer_list<Json>{"NaN", "soon", 1e308, 1e300, -5, 0, 59.9,
                                                       std::numeric_limits<std::int64_t>::max(), nullptr})
    AddRecord("odd", score);
  others->Push("ranking", {{"score", 70}}, {});
  auto& service = FirebaseManager::Instance();
  ASSERT_TRUE(Connect());
  const auto added = std::make_shared<std::promise<std::string>>();
  service.AddScore("반 \"Van\"", 75.9f, [added](const std::string& key) { added->set_value(key); });
  save().rankingRecordKey = added->get_future().get();

  const auto ranking = Await<Ranking>([&](auto answer) { service.GetRanking(answer); });
  ASSERT_EQ(ranking.rows.size(), 2);
  EXPECT_EQ(ranking.ownRank, 1);
  EXPECT_EQ(ranking.rows[0].name, "반 \"Van\"");
  EXPECT_EQ(ranking.rows[0].score, 75.9f);
  EXPECT_EQ(ranking.rows[1].rank, 2);
  EXPECT_EQ(ranking.rows[1].score, 500);

  const Json mine =
      others->Read({"ranking", Query::Order::UserId, GameManager::Get().data.userId}, {}).at(0).value;
  std::vector<std::string> fields;
  for (const auto& field : mine.items()) fields.push_back(field.key());
  EXPECT_THAT(fields, ElementsAre("user_id", "username", "score", "timestamp", "version", "platform", "key"));
  constexpr std::int64_t kStartOf2020 = 63'713'433'600, kUnixStartOf2020 = 1'577'836'800;
  EXPECT_NEAR(mine["timestamp"].get<std::int64_t>() - kStartOf2020, std::time(nullptr) - kUnixStartOf2020,
              600);
}

TEST_P(DatabaseTest, OwnRecordIsForgottenWhenTheUserChanges) {
  auto& service = FirebaseManager::Instance();
  const auto find = [&] { return Await<OwnRecord>([&](auto answer) { service.FindMyScore(answer); }); };
  // The record is cached once the answer comes back on the calling thread.
  const auto cached = [&] {
    return Await<std::thread::id>([&](auto answer) {
             service.FindMyScore([answer](const auto&) { answer(std::this_thread::get_id()); });
           }) == std::this_thread::get_id();
  };
  GameManager::Get().data.userId = IdOf("me");
  save().rankingRecordKey = AddRecord("me", 100);
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Eventually(cached));
  EXPECT_EQ(find().name, "me");
  GameManager::Reset();
  EXPECT_FALSE(find().exists);
}

TEST_F(HostedStore, FaultsAreAnsweredAsFailuresAndNeverLogTheToken) {
  Database database(std::make_unique<HostedBackend>(server.url(), LoopbackDatabase::kToken,
                                                    std::chrono::milliseconds(200)));
  for (const Fault fault : {Fault::Refuse, Fault::Stall, Fault::BrokenJson}) {
    server.fault = fault;
    EXPECT_FALSE(Await<std::optional<Snapshot>>([&](auto answer) { database.Read({"ranking"}, answer); }));
    EXPECT_FALSE(Await<std::optional<std::string>>([&](auto answer) {
      database.Push("ranking", {{"score", 1}}, answer);
    }));
    EXPECT_FALSE(Await<bool>([&](auto done) { database.Replace("ranking", {"k", {{"score", 1}}}, done); }));
  }
  EXPECT_EQ(game.log().size(), 9);
  EXPECT_THAT(game.log(), Each(Not(HasSubstr("s3cret"))));
}

TEST_F(HostedStore, ListenerReconnectsAfterDroppedCancelledAndGarbledStreams) {
  Heard heard;
  Database database(Database::ChooseBackend());
  database.Listen({"ranking"}, heard.Listener());
  std::string names;
  for (const std::string event : {"", "event: auth_revoked\ndata: x\n\n", "event: put\ndata: {\"pa\n\n"}) {
    ASSERT_TRUE(Eventually(heard.Is(names)));
    const auto warnings = game.log().size();
    event.empty() ? server.DropStreams() : server.Broadcast(event);
    ASSERT_TRUE(Eventually([&] { return game.log().size() > warnings; }));
    AddRecord("x", 100);
    names += "x";
  }
  EXPECT_TRUE(Eventually(heard.Is(names)));
}

/// A record whose name is an array nested `depth` deep, as one change event.
std::string DeepEvent(int depth) {
  return fmt::format("event: put\ndata: {{\"path\":\"/k9\",\"data\":{{\"username\":{}{}}}}}\n\n",
                     std::string(depth, '['), std::string(depth, ']'));
}

std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

/// A record as another program could write it, with `rest` as its last fields' text.
std::string Written(const std::string& name, const std::string& rest) {
  Json record = OnlineFixture::RecordOf(name, 0);
  record.erase("score");
  const std::string text = ToText(record);
  return text.substr(0, text.size() - 1) + "," + rest + "}";
}

// Each record is read on its own, so that nobody's record can hide the board from the others: what cannot
// be read, nests too deep, is too large or holds what the game never writes is left out with one line that
// names it, and what remains is shown, whether it comes as an answer or as a change of a stream.
TEST_F(HostedStore, ARecordThatCannotBeShownIsLeftOutAlone) {
  std::string board = "{";
  for (int i = 0; i < 20; ++i)
    board += fmt::format(R"("k{:02}":{},)", i,
                         Written(fmt::format("p{:02}", i), fmt::format(R"("score":{})", 100 + i)));
  const std::pair<const char*, std::string> bad[] = {
      {"surrogate", R"({"user_id":"id-s","username":"\ud800","score":61})"},
      {"deep", Written("deep", R"("score":62,"extra":)" + Nested(32))},
      {"large", Written(std::string(1 << 20, 'w'), R"("score":63)")},
      {"textscore", Written("textscore", R"("score":"61")")},
      {"numbername", R"({"user_id":"id-n","username":5,"score":64})"},
      {"text", R"("only text")"},
      {"extra", Written("extra", R"("score":66,"extra":1)")},
  };
  for (const auto& [key, text] : bad) board += fmt::format(R"("{}":{},)", key, text);
  board += fmt::format(R"("fine":{}}})", Written("fine", R"("score":65)"));
  const auto leftOut = [&] {
    std::vector<std::string> keys;
    for (const auto& line : game.log()) {
      for (const auto& [key, text] : bad) {
        if (line.find(fmt::format("The record {} is left out", key)) != std::string::npos)
          keys.push_back(key);
      }
    }
    return keys;
  };
  std::vector<std::string> expected;
  for (const auto& [key, text] : bad) expected.push_back(key);

  server.AnswerReadsWith(board);
  auto& service = FirebaseManager::Instance();
  ASSERT_TRUE(Connect());
  const auto ranking = Await<Ranking>([&](auto answer) { service.GetRanking(answer); });
  std::vector<std::string> names;
  for (const auto& row : ranking.rows) names.push_back(row.name);
  ASSERT_EQ(names.size(), 21);
  EXPECT_EQ(names.front(), "fine");
  EXPECT_EQ(names.back(), "p19");
  EXPECT_THAT(leftOut(), testing::UnorderedElementsAreArray(expected));
  EXPECT_EQ(game.TakeErrors().size(), 3) << "the one that is not JSON, the deep one and the large one";

  // The same board as the first event of the service's stream.
  server.AnswerReadsWith("{}");
  server.Broadcast(fmt::format("event: put\ndata: {{\"path\":\"/\",\"data\":{}}}\n\n", board));
  EXPECT_TRUE(Eventually(
      [&] { return Await<Ranking>([&](auto answer) { service.GetRanking(answer); }).rows.size() == 21; }));
  const auto once = expected;
  expected.insert(expected.end(), once.begin(), once.end());
  EXPECT_THAT(leftOut(), testing::UnorderedElementsAreArray(expected));
  EXPECT_EQ(game.TakeErrors().size(), 3);
  EXPECT_FALSE(game.Logged("listener failed"));
}

// A server that answers with far more records than the board asked for cannot fill the memory with them,
// and the best times still win however late they come.
TEST_F(HostedStore, AnAnswerOfTooManyRecordsKeepsTheBestOfThem) {
  constexpr int kSent = 20'000;
  std::string board = "{";
  for (int i = 0; i < kSent; ++i) {
    board += fmt::format(R"("k{:05}":{}{})", i,
                         Written(fmt::format("p{:05}", i), fmt::format(R"("score":{})", 100 + kSent - i)),
                         i + 1 < kSent ? "," : "}");
  }
  server.AnswerReadsWith(board);
  auto& service = FirebaseManager::Instance();
  ASSERT_TRUE(Connect());
  const auto ranking = Await<Ranking>([&](auto answer) { service.GetRanking(answer); });
  ASSERT_EQ(ranking.rows.size(), 100u);
  EXPECT_EQ(ranking.rows.front().name, fmt::format("p{:05}", kSent - 1));
  EXPECT_EQ(ranking.rows.back().name, fmt::format("p{:05}", kSent - 100));
}

TEST_F(HostedStore, DeeplyNestedRecordsAreLeftOutAloneAndTheListenerGoesOn) {
  Database database(Database::ChooseBackend());
  server.AnswerReadsWith(R"({"k1":{"user_id":"x","score":100,"username":)" + Nested(60000) +
                         R"(},"k2":{"score":1}})");
  const auto read = Await<std::optional<Snapshot>>([&](auto answer) { database.Read({"ranking"}, answer); });
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, (Snapshot{{"k2", {{"score", 1}}}, {"k1", nullptr}})) << "the deep one as its key alone";
  // A hostile record is an error, not the passing failure of an unreachable server.
  EXPECT_THAT(game.TakeErrors(), ElementsAre("The record k1 is left out: it nests deeper than 32 levels"));
  server.AnswerReadsWith("");

  Heard heard;
  database.Listen({"ranking"}, heard.Listener());
  ASSERT_TRUE(Eventually(heard.Is("")));
  // The record's own thirty-one levels count, not those of the event around it; what a field nests is
  // dropped as it is read.
  server.Broadcast(DeepEvent(31));
  ASSERT_TRUE(Eventually(heard.Is("[]")));
  server.Broadcast(fmt::format(
      "event: patch\ndata: {{\"path\":\"/\",\"data\":{{\"k9\":{{\"username\":{}}}}}}}\n\n", Nested(31)));
  ASSERT_TRUE(Eventually(heard.Is("[]")));
  EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
  server.Broadcast(DeepEvent(60000));
  ASSERT_TRUE(Eventually(heard.Is("?")));
  EXPECT_THAT(game.TakeErrors(), ElementsAre("The record k9 is left out: it nests deeper than 32 levels"));
  AddRecord("x", 100);
  EXPECT_TRUE(Eventually(heard.Is("x?")));

  // Shallow text whose path reaches just as deep builds nothing below the record's fields.
  std::string path = "/k8";
  for (int i = 0; i < 60000; ++i) path += "/a";
  server.Broadcast(fmt::format("event: put\ndata: {{\"path\":\"{}\",\"data\":1}}\n\n", path));
  ASSERT_TRUE(Eventually(heard.Is("?x?"))) << "without a score it sorts first";
  EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
  EXPECT_FALSE(game.Logged("listener failed"));
}

// Whatever a stream brings, only the query's answer is kept: what falls out of it is forgotten (a server
// sends it again should it come back), so that a stream of new records cannot fill the memory.
TEST_F(HostedStore, AStreamKeepsNoMoreThanTheAnswerToItsQuery) {
  Heard heard;
  Database database(Database::ChooseBackend());
  database.Listen({.collection = "ranking", .limitToFirst = 2}, heard.Listener());
  ASSERT_TRUE(Eventually(heard.Is("")));
  std::string flood;
  for (int i = 0; i < 300; ++i) {
    flood +=
        fmt::format("event: put\ndata: {{\"path\":\"/n{}\",\"data\":{}}}\n\n", i,
                    Written(i < 2 ? "ab"[i] + std::string() : "z",
                            fmt::format(R"("score":{},"pad":"{}")", 100 + i, std::string(64 << 10, 'p'))));
  }
  server.Broadcast(flood);
  ASSERT_TRUE(Eventually(heard.Is("ab")));
  server.Broadcast("event: put\ndata: {\"path\":\"/n0\",\"data\":null}\n\n");
  EXPECT_TRUE(Eventually(heard.Is("b")));
  EXPECT_FALSE(game.Logged("failed"));
}

TEST_F(HostedStore, RedirectsToAnotherHostAreRefusedAndTheOwnRecordMustBeThePlayers) {
  save().rankingRecordKey = "k2";
  LoopbackDatabase elsewhere;
  elsewhere.Seed(
      "ranking",
      {{"k1", {{"user_id", GameManager::Get().data.userId}, {"username", "stranger"}, {"score", 100}}}});
  auto& service = FirebaseManager::Instance();
  ASSERT_TRUE(Connect());
  server.RedirectTo(elsewhere.url());
  EXPECT_FALSE(Await<bool>([&](auto answer) {
    service.GetRanking([answer](const Ranking&) { answer(true); }, [answer] { answer(false); });
  }));
  EXPECT_FALSE(Await<bool>([&](auto answer) {
    service.FindMyScore([answer](const OwnRecord&) { answer(true); }, [answer] { answer(false); });
  }));
  EXPECT_TRUE(game.Logged("the server redirected the request to another host"));
  EXPECT_EQ(elsewhere.requests, 0);

  server.RedirectTo("");
  server.AnswerReadsWith(ToText({{"k2", RecordOf("other", 100)}}));
  EXPECT_FALSE(Await<OwnRecord>([&](auto answer) { service.FindMyScore(answer); }).exists)
      << "a record at the player's key that another has written over";
}

TEST_F(HostedStore, EachEventOfABurstIsBoundAlone) {
  Heard heard;
  Database database(Database::ChooseBackend());
  database.Listen({.collection = "ranking", .limitToFirst = 3}, heard.Listener());
  ASSERT_TRUE(Eventually(heard.Is("")));
  std::string burst;
  constexpr int kEvents = 1600;
  for (int i = 0; i < kEvents; ++i) {
    const Json record = {{"user_id", fmt::format("id-{:032}", i)},
                         {"username", std::string(1, 'a' + i % 26)},
                         {"score", 100 + i},
                         {"timestamp", 63'900'000'000},
                         {"version", "1.0.0"},
                         {"platform", "Linux"},
                         {"key", std::string(32, 'f')}};
    burst += fmt::format("event: patch\ndata: {}\n\n",
                         ToText({{"path", "/"}, {"data", {{fmt::format("k{}", i), record}}}}));
  }
  ASSERT_GT(burst.size(), Http::kLargestAnswer);
  server.Broadcast(burst);
  EXPECT_TRUE(Eventually(heard.Is("abc")));
  EXPECT_FALSE(game.Logged("failed"));
}

/// A record of the game's, padded within the size bound with empty arrays three levels deep.
std::string Padded(const std::string& name, int score) {
  std::string pad = "[";
  while (pad.size() < kLargestRecord - 1024) pad += "[[[]],[[]]],";
  pad.back() = ']';
  const std::string text = ToText(OnlineFixture::RecordOf(name, score));
  return text.substr(0, text.size() - 1) + R"(,"pad":)" + pad + "}";
}

// What a record is padded with is dropped as it is read, by a read and by a stream alike, so that the memory
// follows the fields of the board's records and not the shape of what strangers send.
TEST_F(HostedStore, OnlyTheFieldsOfARecordAreKept) {
  std::string board = "{";
  for (int i = 0; i < 3; ++i) board += fmt::format(R"("k{}":{},)", i, Padded(fmt::format("p{}", i), 100 + i));
  board.back() = '}';
  server.AnswerReadsWith(board);
  Database database(Database::ChooseBackend());
  const auto read = Await<std::optional<Snapshot>>([&](auto answer) { database.Read({"ranking"}, answer); });
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 3);
  for (const auto& record : *read) {
    EXPECT_EQ(record.value, RecordOf(record.value["username"], record.value["score"])) << record.key;
    EXPECT_TRUE(record.otherFields);
    EXPECT_FALSE(RankingService::Shows(record)) << "the rules refuse a field more";
  }

  server.AnswerReadsWith("");
  std::mutex mutex;
  std::optional<Snapshot> heard;
  database.Listen({.collection = "ranking", .limitToFirst = 3}, [&](const Snapshot& snapshot) {
    const std::scoped_lock lock(mutex);
    heard = snapshot;
  });
  ASSERT_TRUE(Eventually([&] {
    const std::scoped_lock lock(mutex);
    return heard.has_value();
  }));
  server.Broadcast(fmt::format("event: put\ndata: {{\"path\":\"/\",\"data\":{}}}\n\n", board));
  ASSERT_TRUE(Eventually([&] {
    const std::scoped_lock lock(mutex);
    return heard && heard->size() == 3;
  }));
  const std::scoped_lock lock(mutex);
  for (const auto& record : *heard) EXPECT_EQ(record.value.size(), 7) << record.key;
}

// A change of many members costs time in proportion to its size, and a stop ends it at once, whatever it
// holds.
TEST_F(HostedStore, AHugeChangeIsTakenInTimeAndAStopEndsIt) {
  const auto event = [](int members) {
    std::string data = "{";
    for (int i = 0; i < members; ++i)
      fmt::format_to(std::back_inserter(data), R"("m{}":{{"score":{}}},)", i, i);
    data.back() = '}';
    return fmt::format("event: put\ndata: {{\"path\":\"/\",\"data\":{}}}\n\n", data);
  };
  Heard heard;
  auto database = std::make_unique<Database>(Database::ChooseBackend());
  database->Listen({.collection = "ranking", .limitToFirst = 100}, heard.Listener());
  ASSERT_TRUE(Eventually(heard.Is("")));
  const auto start = std::chrono::steady_clock::now();
  server.Broadcast(event(200'000));
  ASSERT_TRUE(Eventually(heard.Is(std::string(100, '?'))));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "it once took minutes";

  // Close to the largest event that a board's stream takes.
  server.Broadcast(event(1'100'000));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto quitting = std::chrono::steady_clock::now();
  database.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - quitting, std::chrono::seconds(1));
}

// A server that is busy is left alone for as long as it asks.
TEST_F(HostedStore, AStreamWaitsAsLongAsABusyServerAsks) {
  server.fault = Fault::Busy;
  server.retryAfter = 2;
  Database database(Database::ChooseBackend());
  database.Listen({"ranking"}, [](const Snapshot&) {});
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  EXPECT_EQ(server.streams, 2) << "once at the start, and once 2 s later";
  EXPECT_TRUE(game.Logged("the server answered 503"));
}

// An answer that arrives slowly is read to its end, however long it takes in all, as long as it never stalls.
TEST_F(HostedStore, ASlowAnswerIsReadToItsEnd) {
  for (int i = 0; i < 200; ++i) AddRecord(fmt::format("p{:03}", i), 100 + i);
  server.fault = Fault::Trickle;
  Database database(
      std::make_unique<HostedBackend>(server.url(), LoopbackDatabase::kToken, std::chrono::seconds(1)));
  const auto keys =
      Await<std::optional<std::vector<std::string>>>([&](auto answer) { database.Keys("ranking", answer); });
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->size(), 200);
}

// A redirect that asks for the same request gets it; one that asks for a plain read never gets the body
// again, so that a write lands once.
TEST_F(HostedStore, OnlyA307Or308RepeatsAWrite) {
  Database database(Database::ChooseBackend());
  for (const auto& [status, writes] :
       {std::pair{303, 0}, std::pair{302, 0}, std::pair{301, 0}, std::pair{307, 1}, std::pair{308, 1}}) {
    SCOPED_TRACE(status);
    server.writes = 0;
    server.RedirectTo(server.url() + "/moved", status);
    const auto key = Await<std::optional<std::string>>(
        [&](auto answer) { database.Push("ranking", RecordOf("x", 100), answer); });
    EXPECT_EQ(server.writes, writes);
    EXPECT_EQ(key.has_value(), writes == 1);
  }
  server.RedirectTo("");
  EXPECT_EQ(Stored().size(), 2);
}

TEST_F(HostedStore, WhatIsAskedDuringStartUpWaitsForItsAnswer) {
  setenv(Environment::kAnalyticsUrl, (server.url() + "/analytics").c_str(), 1);
  std::atomic<int> connected = 0;
  FirebaseManager::Instance().LogEvent("stage_clear", "id", 101);
  FirebaseManager::Instance().Init([&](bool answer) { connected = answer ? 1 : -1; });
  ASSERT_TRUE(Eventually([&] { return connected != 0 && !server.analytics().empty(); }));
  EXPECT_EQ(connected, 1);
  EXPECT_THAT(server.analytics(), ElementsAre(R"({"name":"stage_clear","parameters":{"id":101}})"));
}

TEST_F(HostedStore, QuittingDoesNotWaitForAServerThatNeverAnswers) {
  ASSERT_TRUE(Await<bool>([](auto answer) { FirebaseManager::Instance().Init(answer); }));
  server.fault = Fault::Stall;
  FirebaseManager::Instance().GetRanking([](const Ranking&) {});
  ASSERT_TRUE(Eventually([&] { return server.requests > 0; }));
  game.Restart();
  EXPECT_FALSE(game.Logged("failed")) << "a time-out would have been logged";
}

TEST(AnalyticsTest, EventsStayInTheDataFolderAndSurviveQuitting) {
  Harness game;
  AnalyticsManager::PlayerDie(102);
  FirebaseManager::Instance().LogEvent("player_die", "stage_id", 102);
  game.Restart();
  SQLite::Database store((game.dataFolder() / "analytics.db").string());
  EXPECT_EQ(store.execAndGet("SELECT group_concat(name || parameters) FROM events").getString(),
            R"(PlayerDie{"stage":102},player_die{"stage_id":102})");
}

TEST(AnalyticsTest, ADamagedEventFileIsSetAsideAndANewOneStarted) {
  Harness game;
  const auto file = game.dataFolder() / "analytics.db";
  std::ofstream(file, std::ios::binary) << std::string(8192, '#');
  AnalyticsManager::PlayerDie(102);
  game.Restart();
  EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("analytics.db cannot be read in full")));
  SQLite::Database store(file.string());
  EXPECT_EQ(store.execAndGet("SELECT count(*) FROM events").getInt(), 1);
  std::ifstream kept(file.string() + ".damaged-1", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), std::string(8192, '#'));
}

// Opening a FIFO waits for a writer that never comes, and that would keep the game from ever quitting.
using EmbeddedFilesTest = EmbeddedStore;

TEST_F(EmbeddedFilesTest, StoresThatAreNoRegularFilesAreGoneWithoutAndQuittingDoesNotWait) {
  for (const char* name : {"ranking.db", "analytics.db-wal"}) {
    ASSERT_EQ(mkfifo((game.dataFolder() / name).c_str(), 0600), 0);
  }
  game.AddFile("Data/BannedKeywords.txt", "");
  AnalyticsManager::PlayerDie(102);
  EXPECT_FALSE(Connect());
  EXPECT_TRUE(Eventually([&] { return game.Logged("analytics.db-wal is a FIFO"); }));
  game.Restart();
  EXPECT_THAT(game.TakeErrors(), Each(HasSubstr("ranking.db is a FIFO")));
  EXPECT_FALSE(std::filesystem::exists(game.dataFolder() / "analytics.db"));
  EXPECT_TRUE(std::filesystem::is_fifo(game.dataFolder() / "ranking.db"));
}

// A damaged store is set aside before the new one is made; when making that fails (a full disk), the records
// that can still be read are rescued when the start is tried again.
TEST_F(EmbeddedFilesTest, AStartThatFailsOnAFullDiskRescuesTheRecordsWhenTriedAgain) {
  const ScratchFolder folder;
  const SmallDisk disk(folder.path());
  if (!disk.mounted()) GTEST_SKIP() << "making a small disk takes the right to mount";
  const auto file = folder / "ranking.db";
  {
    EmbeddedBackend store(file);
    // A few, as each write grows the log on the small disk.
    for (int i = 0; i < 20; ++i)
      store.Push("ranking", {{"username", fmt::format("rival{:02}", i)}, {"score", 400 + i}}, {});
  }
  // Without its log, so that it can be read on the full disk without making the log's index.
  SQLite::Database(file.string(), SQLite::OPEN_READWRITE).exec("PRAGMA journal_mode = DELETE");
  std::string bytes = folder.Read("ranking.db");
  bytes.replace(bytes.find("rival10"), 24, 24, '#');
  folder.Write("ranking.db", bytes);
  disk.Fill();
  EmbeddedBackend backend(file);
  EXPECT_THROW(backend.Prepare({}), SQLite::Exception);
  for (const auto& left : disk.Files()) EXPECT_GT(std::filesystem::file_size(left), 0) << left;
  EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("ranking.db cannot be read in full")));
  EXPECT_FALSE(game.Logged("records of"));

  disk.Free();
  ASSERT_NO_THROW(backend.Prepare({}));
  const std::size_t kept = backend.Read({"ranking"}, {}).size();
  EXPECT_GE(kept, 15);
  EXPECT_TRUE(game.Logged(fmt::format("{} records of", kept)));
}

// SQLite gives the log and its index the store's permissions, so a store that was read-only for a while
// leaves read-only companions behind. This forks, so it runs without a game or a server: their threads could
// hold a lock at the fork that the child would then wait on for ever.
TEST(ReadOnlyRankingStoreTest, ReadOnlyCompanionsAreNoHindranceOnceTheStoreCanBeWritten) {
  constexpr uid_t kNobody = 65534;
  const ScratchFolder folder;
  ASSERT_EQ(chown(folder.path().c_str(), kNobody, kNobody), 0);
  const auto file = folder / "ranking.db";
  const auto asNobody = [&](const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
      if (setuid(kNobody) != 0) _exit(2);
      work();
      _exit(testing::Test::HasFailure());
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
  };
  // Killed while it had the store open, so that the log and its index stay.
  ASSERT_EQ(asNobody([&] {
              // Never closed: the child ends at once.
              (new EmbeddedBackend(file))->Push("ranking", {{"username", "kept"}}, {});
            }),
            0);
  ASSERT_TRUE(std::filesystem::exists(folder / "ranking.db-shm"));
  for (const char* name : {"ranking.db", "ranking.db-wal", "ranking.db-shm"})
    std::filesystem::permissions(folder / name, std::filesystem::perms(0444));
  std::filesystem::permissions(file, std::filesystem::perms(0644));

  EXPECT_EQ(asNobody([&] {
              EmbeddedBackend backend(file);
              ASSERT_NO_THROW(backend.Prepare({}));
              EXPECT_NO_THROW(backend.Push("ranking", {{"username", "new"}}, {}));
              EXPECT_EQ(backend.Read({"ranking"}, {}).size(), 2);
            }),
            0);
  EXPECT_FALSE(std::filesystem::exists(folder / "ranking.db.damaged-1"));
}

TEST(BadwordFilterTest, MatchesInsideNamesInAnyCaseAndIgnoresEmptyPieces) {
  Harness game;
  game.AddFile("Data/BannedKeywords.txt", "heck,, Darn ,\n바보,");
  for (const char* name : {"DARNit", "oHeCk", "왕바보"}) EXPECT_TRUE(BadwordFilter::Contains(name)) << name;
  for (const char* name : {"Van", "   ", "he ck"}) EXPECT_FALSE(BadwordFilter::Contains(name)) << name;
}

}  // namespace
}  // namespace df
