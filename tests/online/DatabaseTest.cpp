#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>

#include <fstream>

#include "data/save/GameManager.h"
#include "online/AnalyticsManager.h"
#include "online/BadwordFilter.h"
#include "online/FirebaseManager.h"
#include "online/OnlineFixture.h"
#include "online/database/HostedBackend.h"
#include "online/database/Http.h"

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

class DatabaseTest : public EitherStore {
 protected:
  static bool Connect() {
    return Await<bool>([](auto answer) { FirebaseManager::Instance().Init(answer); });
  }
};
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
  for (const auto& bad :
       std::vector<std::string>{"", "/", "..", key + "/score", "a#", "a\n", std::string(769, 'k')}) {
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
  const auto added = std::make_shared<std::atomic<bool>>(false);
  service.AddScore("반 \"Van\"", 75.9f, [added] { *added = true; });
  ASSERT_TRUE(Eventually([&] { return added->load(); }));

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
  GameManager::Get().data.userId = "id-me";
  AddRecord("me", 100);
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

TEST_F(HostedStore, DeeplyNestedAnswersAndEventsFailAloneAndTheListenerGoesOn) {
  const std::string deep = std::string(60000, '[') + std::string(60000, ']');
  Database database(Database::ChooseBackend());
  server.AnswerReadsWith(R"({"k1":{"user_id":"x","score":100,"username":)" + deep + "}}");
  EXPECT_FALSE(Await<std::optional<Snapshot>>([&](auto answer) { database.Read({"ranking"}, answer); }));
  // A hostile answer is an error, not the passing failure of an unreachable server.
  EXPECT_THAT(game.TakeErrors(),
              ElementsAre("Database read failed: the server's answer nests deeper than 32 levels"));
  server.AnswerReadsWith("");

  Heard heard;
  database.Listen({"ranking"}, heard.Listener());
  ASSERT_TRUE(Eventually(heard.Is("")));
  // The event's two objects and thirty arrays: as deep as an answer may be.
  server.Broadcast(DeepEvent(30));
  ASSERT_TRUE(Eventually(heard.Is(std::string(30, '[') + std::string(30, ']'))));
  server.Broadcast(DeepEvent(60000));
  ASSERT_TRUE(Eventually([&] { return game.Logged("Database listener failed: the server's answer nests"); }));
  EXPECT_THAT(game.TakeErrors(),
              ElementsAre(HasSubstr("Database listener failed: the server's answer nests")));
  AddRecord("x", 100);
  EXPECT_TRUE(Eventually(heard.Is("x")));

  // Shallow text whose path nests the record just as deep.
  std::string path = "/k9";
  for (int i = 0; i < 60000; ++i) path += "/a";
  server.Broadcast(fmt::format("event: put\ndata: {{\"path\":\"{}\",\"data\":1}}\n\n", path));
  std::vector<std::string> errors;
  ASSERT_TRUE(Eventually([&] {
    std::ranges::move(game.TakeErrors(), std::back_inserter(errors));
    return !errors.empty();
  }));
  EXPECT_THAT(errors, ElementsAre(HasSubstr("Database listener failed: the server's answer nests")));
  AddRecord("y", 100);
  EXPECT_TRUE(Eventually(heard.Is("xy")));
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

TEST(BadwordFilterTest, MatchesInsideNamesInAnyCaseAndIgnoresEmptyPieces) {
  Harness game;
  game.AddFile("Data/BannedKeywords.txt", "heck,, Darn ,\n바보,");
  for (const char* name : {"DARNit", "oHeCk", "왕바보"}) EXPECT_TRUE(BadwordFilter::Contains(name)) << name;
  for (const char* name : {"Van", "   ", "he ck"}) EXPECT_FALSE(BadwordFilter::Contains(name)) << name;
}

}  // namespace
}  // namespace df
