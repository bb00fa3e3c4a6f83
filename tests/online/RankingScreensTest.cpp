#include <gmock/gmock.h>

#include "core/text/Localizer.h"
#include "data/save/GameManager.h"
#include "engine/render/BlurSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/FirebaseManager.h"
#include "online/OnlineFixture.h"
#include "online/database/Http.h"
#include "online/screens/RankingPanel.h"
#include "online/screens/RankingRegisterPanel.h"
#include "online/tool/FirebaseToolUI.h"

namespace df {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Fault = LoopbackDatabase::Fault;

template <class Base>
class Screens : public Base {
 protected:
  using Base::Eventually;
  using Base::game;

  Screens() {
    game.Spawn(R"(<Node name="Blur"><BlurSource enabled="false"/><ObjectSelector key="Camera"/></Node>)");
    game.Spawn(R"(<Node template="SharedMenus"/>)");
  }

  static SaveData& save() { return GameManager::Get().data.saveData; }
  Node& At(std::string_view path) { return game.Find(path); }
  std::string TextAt(std::string_view path) { return At(path).template Require<Text>().text; }
  bool Shown(std::string_view path) { return At(path).activeInHierarchy(); }
  bool CanRegister() { return At("Register").template Require<Button>().interactable; }

  void OpenRegistration(float score) {
    At("RankingRegisterPanel").template Require<RankingRegisterPanel>().Show(score);
    game.Run(0.6f);
  }

  void Register(const std::string& name) {
    ASSERT_TRUE(Eventually([&] { return CanRegister(); }));
    At("NameInput").template Require<InputField>().text.clear();
    game.Click("NameInput");
    game.Type(name);
    game.Step();
    game.Click("Register");
  }

  /// Registers a time, and returns the player's row of the list that opens.
  std::string RegisterAndReadOwnRow(const std::string& name, float score) {
    save().rankingRegistered = false;
    OpenRegistration(score);
    Register(name);
    EXPECT_TRUE(Eventually([&] { return Shown("Mine"); }));
    EXPECT_TRUE(save().rankingRegistered);
    game.Run(0.6f);
    EXPECT_TRUE(At("Blur").template Require<BlurSource>().enabled()) << "the list keeps the blur";
    game.Click("RankingPanel/Close");
    game.Run(0.6f);
    return TextAt("Mine/Rank") + " " + TextAt("Mine/Name") + " " + TextAt("Mine/Time");
  }
};

using RankingScreensTest = Screens<EitherStore>;
INSTANTIATE_TEST_SUITE_P(, RankingScreensTest, EitherStore::Both(), EitherStore::NameOf);

TEST_P(RankingScreensTest, TimeIsRegisteredAndReplacedOnlyByABetterOne) {
  AddRecord("rival", 290);
  EXPECT_EQ(RegisterAndReadOwnRow("반", 300), "2위 반 5분 0초");
  EXPECT_EQ(RegisterAndReadOwnRow("Slow", 320), "2위 반 5분 0초");
  EXPECT_EQ(RegisterAndReadOwnRow("Van", 75.9f), "1위 Van 1분 15초");
  EXPECT_EQ(Stored().size(), 2);
  game.Restart();
  EXPECT_TRUE(save().rankingRegistered);
}

// From the press of the button to the player's own row, one panel shows at a time, and the list never says
// that the player has no record while the answer about it is on its way.
TEST_P(RankingScreensTest, TheListComesInOnceTheRegistrationHasGoneAndShowsTheNewRowAlone) {
  OpenRegistration(300);
  Register("Van");
  const auto showing = [&](std::string_view panel) {
    return Shown(panel) && At(panel).template Require<FadeGroup>().alpha > 0.02f;
  };
  int both = 0, noRecord = 0;
  ASSERT_TRUE(Eventually([&] {
    both += showing("RankingRegisterPanel") && showing("RankingPanel");
    noRecord += showing("RankingPanel") && Shown("Board") && Shown("NoRecord");
    return Shown("Mine") && At("RankingPanel").template Require<FadeGroup>().alpha >= 1;
  }));
  EXPECT_EQ(both, 0) << "frames with the two panels over each other";
  EXPECT_EQ(noRecord, 0) << "frames with the note that there is no record";
  EXPECT_FALSE(Shown("NoRecord"));
  EXPECT_EQ(TextAt("Mine/Rank") + " " + TextAt("Table/Content/Name"), "1위 Van");
}

TEST_P(RankingScreensTest, RanksAndTimesAreLookedUp) {
  AddRecord("rival", 75.9f);
  Localizer::Instance().ChangeLocale(Localizer::Locale::EN_US);
  save().clearRecord = 125;
  game.Find<RankingPanel>("RankingPanel").Show();
  ASSERT_TRUE(Eventually([&] { return Shown("Board"); }));
  EXPECT_EQ(TextAt("Table/Content/Rank") + " " + TextAt("Table/Content/Time"), "#1 1 min 15 s");
  EXPECT_EQ(TextAt("Retry/Label"), "Register again\n<size=20>(Time: 2 min 5 s)</size>");
}

TEST_P(RankingScreensTest, PlayerBeyondTheBoardHasNoRank) {
  for (int i = 0; i < 100; ++i) AddRecord("<size=9>two\nline", 100 + i);
  EXPECT_EQ(RegisterAndReadOwnRow("Van", 999), "- Van 16분 39초");
  EXPECT_EQ(TextAt("Table/Content/Name"), "<size=9>two line");
  EXPECT_FALSE(game.Find<Text>("Table/Content/Name").richText);
}

TEST_P(RankingScreensTest, EmptyBannedAndTooQuickEntriesWriteNothing) {
  OpenRegistration(100);
  Register("");
  Register("xSHITx");
  EXPECT_TRUE(Shown("Banned"));
  OpenRegistration(59.9f);
  Register("Van");
  EXPECT_FALSE(Shown("Banned"));
  EXPECT_TRUE(CanRegister());
  EXPECT_TRUE(Stored().empty());
}

TEST_P(RankingScreensTest, EmptyBoardIsShownAndOffersTheUnregisteredClear) {
  save().clearRecord = 125;
  game.Find<RankingPanel>("RankingPanel").Show();
  ASSERT_TRUE(Eventually([&] { return Shown("Board"); }));
  EXPECT_TRUE(Shown("Table/Empty")) << "the note stands where the list would be";
  EXPECT_FALSE(Shown("NoRecord"));
  EXPECT_THAT(TextAt("Retry/Label"), HasSubstr("2분 5초"));
  game.Run(0.6f);
  game.Click("Retry");
  EXPECT_EQ(TextAt("RankingRegisterPanel/Record"), "2분 5초");
}

TEST_P(RankingScreensTest, MaintenanceToolRemovesMarkedAndTypedRecordsAndAddsTrials) {
  AddRecord("<b>cheat", 1);
  const std::string typed = AddRecord("rude", 200);
  AddRecord("fair", 300);
  game.LoadScene("Scene_RankingTool");
  const auto logged = [&](const char* line) {
    return Eventually([&] { return TextAt("Lines").find(line) != std::string::npos; });
  };
  ASSERT_TRUE(logged("Firebase Init Success."));
  game.Click("Fetch");
  ASSERT_TRUE(logged("3 results fetched."));
  EXPECT_THAT(TextAt("Content/Row/Text"), HasSubstr("\n‹b>cheat | 1 | "));
  game.Click(At("Content/Row"));
  game.Click("RemoveMarked");
  EXPECT_TRUE(logged("Remove 1 rows."));

  for (const std::string& key : {std::string("/"), typed}) {
    game.Find<InputField>("Key").text = key;
    game.Click("RemoveByKey");
  }
  game.Click("AddTrial");
  ASSERT_TRUE(Eventually([&] { return game.Logged("Added: "); }));
  ASSERT_EQ(Stored().size(), 1);
  EXPECT_EQ(Stored()[0].TextOf("username"), "fair");
  EXPECT_EQ(Stored("ranking2").at(0).value.size(), 4);
}

using OfflineScreensTest = Screens<HostedStore>;

TEST_F(OfflineScreensTest, FailedLookUpOrWriteLeavesTheButtonOffAndTheRunUnregistered) {
  GameManager::Get().data.userId = "id-old";
  AddRecord("old", 500);
  for (const auto& [fault, failure] : {std::pair{Fault::BrokenJson, "Database read failed"},
                                       std::pair{Fault::RefuseWrites, "Database update failed"}}) {
    OpenRegistration(100);
    ASSERT_TRUE(Eventually([&] { return CanRegister(); }));
    server.fault = fault;
    Register("Van");
    ASSERT_TRUE(Eventually([&] { return game.Logged(failure); })) << failure;
    game.Step(10);
    EXPECT_FALSE(CanRegister());
    EXPECT_FALSE(Shown("Offline"));
    EXPECT_FALSE(save().rankingRegistered);
    server.fault = Fault::None;
    game.Click("RankingRegisterPanel/Close");
    game.Run(0.6f);
  }
  OpenRegistration(100);
  Register("Van");
  ASSERT_TRUE(Eventually([&] { return save().rankingRegistered; }));
  EXPECT_EQ(Stored().at(0).value["score"], 100);
}

TEST_F(OfflineScreensTest, AnUnusableAddressKeepsTheButtonOffAndIsReportedAgainAtOnce) {
  constexpr char kUnusable[] =
      "Could not resolve all Firebase dependencies: the database address is not a web address";
  setenv(Environment::kDatabaseUrl, "ftp://127.0.0.1", 1);
  OpenRegistration(100);
  ASSERT_TRUE(Eventually([&] { return Shown("Offline"); }));
  EXPECT_FALSE(CanRegister());
  EXPECT_THAT(game.TakeErrors(), ElementsAre(kUnusable));

  std::optional<bool> answer;
  FirebaseManager::Instance().Init([&](bool connected) { answer = connected; });
  EXPECT_EQ(answer, false);
  EXPECT_THAT(game.TakeErrors(), ElementsAre(kUnusable));
  EXPECT_EQ(server.requests, 0);
}

TEST_F(OfflineScreensTest, AServerThatIsDownAtFirstIsReachedOnceItIsUp) {
  setenv(Environment::kAnalyticsUrl, (server.url() + "/analytics").c_str(), 1);
  server.GoDown();
  FirebaseManager::Instance().LogEvent("start_game");
  game.Find<RankingPanel>("RankingPanel").Show();
  ASSERT_TRUE(Eventually([&] { return game.Logged("Database read failed"); }));
  game.Run(0.6f);
  EXPECT_TRUE(Shown("Connecting"));
  EXPECT_FALSE(Shown("Board"));
  game.Click("RankingPanel/Close");
  game.Run(0.6f);

  server.ComeUp();
  AddRecord("rival", 290);
  game.Find<RankingPanel>("RankingPanel").Show();
  ASSERT_TRUE(Eventually([&] { return Shown("Board"); }));
  EXPECT_EQ(TextAt("Table/Content/Name"), "rival");
  FirebaseManager::Instance().LogEvent("stage_clear", "id", 101);
  ASSERT_TRUE(Eventually([&] { return !server.analytics().empty(); }));
  EXPECT_THAT(server.analytics(), ElementsAre(R"({"name":"stage_clear","parameters":{"id":101}})"));
  EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
}

TEST_F(OfflineScreensTest, OverlongNamesAreLeftOutAndHugeAnswersRefused) {
  AddRecord("rival", 290);
  AddRecord(std::string(RankingService::kLongestName, 'x'), 300);
  AddRecord(std::string(RankingService::kLongestName + 1, 'y'), 100);
  AddRecord(std::string(2000, 'z'), 120);
  game.Find<RankingPanel>("RankingPanel").Show();
  ASSERT_TRUE(Eventually([&] { return Shown("Board"); }));
  std::vector<std::string> names;
  const Node& rows = At("Table/Content");
  for (int i = 0; i < rows.childCount(); ++i) {
    if (rows.child(i).activeInHierarchy()) names.push_back(rows.child(i).Find("Name")->Require<Text>().text);
  }
  EXPECT_THAT(names, ElementsAre("rival", std::string(RankingService::kLongestName, 'x')));

  // In the tool, such a record is still there to be marked and removed, without its name.
  game.LoadScene("Scene_RankingTool");
  ASSERT_TRUE(
      Eventually([&] { return TextAt("Lines").find("Firebase Init Success.") != std::string::npos; }));
  game.Click("Fetch");
  ASSERT_TRUE(Eventually([&] { return TextAt("Lines").find("4 results fetched.") != std::string::npos; }));
  EXPECT_THAT(TextAt("Content/Row/Text"), HasSubstr("\n | 100 | id-yyy"));

  // One huge record would make everyone download it with every read.
  AddRecord(std::string(Http::kLargestAnswer, 'w'), 500);
  game.LoadScene("Scene_RankingTool");
  ASSERT_TRUE(
      Eventually([&] { return TextAt("Lines").find("Firebase Init Success.") != std::string::npos; }));
  game.Click("Fetch");
  ASSERT_TRUE(Eventually([&] { return TextAt("Lines").find("Exception") != std::string::npos; }));
  EXPECT_TRUE(game.Logged("larger than"));
}

}  // namespace
}  // namespace df
