#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>

#include "core/text/Localizer.h"
#include "data/save/GameManager.h"
#include "engine/render/BlurSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "online/FirebaseManager.h"
#include "online/OnlineFixture.h"
#include "online/database/Http.h"
#include "online/screens/RankingPanel.h"
#include "online/screens/RankingRegisterPanel.h"
#include "online/tool/FirebaseToolUI.h"

namespace df {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Eq;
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
  /// Whether the maintenance tool's log comes to show that line.
  bool ToolLogs(std::string_view line) {
    return Eventually([&] { return TextAt("Lines").find(line) != std::string::npos; });
  }

  /// The errors logged from now until there are `count` of them.
  std::vector<std::string> TakeErrors(std::size_t count) {
    std::vector<std::string> errors;
    EXPECT_TRUE(Eventually([&] {
      std::ranges::move(game.TakeErrors(), std::back_inserter(errors));
      return errors.size() >= count;
    }));
    return errors;
  }

  /// Steps until `done`, and counts the frames in which both panels show.
  int FramesWithBothPanels(const std::function<bool()>& done) {
    const auto showing = [&](std::string_view panel) {
      return Shown(panel) && At(panel).template Require<FadeGroup>().alpha > 0.02f;
    };
    int both = 0;
    EXPECT_TRUE(Eventually([&] {
      both += showing("RankingRegisterPanel") && showing("RankingPanel");
      return done();
    }));
    return both;
  }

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
  int noRecord = 0;
  EXPECT_EQ(FramesWithBothPanels([&] {
              noRecord += Shown("RankingPanel") && Shown("Board") && Shown("NoRecord");
              return Shown("Mine") && At("RankingPanel").template Require<FadeGroup>().alpha >= 1;
            }),
            0)
      << "frames with the two panels over each other";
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
  EXPECT_TRUE(Shown("NoName")) << "an empty name is asked for";
  Register("xSHITx");
  EXPECT_TRUE(Shown("Banned"));
  EXPECT_FALSE(Shown("NoName"));
  OpenRegistration(59.9f);
  Register("Van");
  EXPECT_FALSE(Shown("Banned"));
  EXPECT_TRUE(CanRegister());
  EXPECT_TRUE(Stored().empty());
}

// The prompt takes keys as it comes, without a click: Enter asks for a name, the note goes with the first
// letter typed, and Enter registers.
TEST_P(RankingScreensTest, ThePromptTakesKeysAtOnceAndEnterRegisters) {
  OpenRegistration(300);
  ASSERT_TRUE(Eventually([&] { return CanRegister(); }));
  game.Press(Key::Return);
  game.Step();
  EXPECT_TRUE(Shown("NoName"));
  game.Run(0.6f);
  game.Type("V");
  game.Step();
  EXPECT_FALSE(Shown("NoName")) << "the note stays after a name is typed";
  game.Type("an");
  game.Press(Key::Return);
  EXPECT_TRUE(Eventually([&] { return Shown("Mine"); }));
  EXPECT_EQ(TextAt("Mine/Name"), "Van");
}

// A player who has cleared, and has not entered the time, is never told to go and reach the end: the offer to
// enter it stands inside the list's frame, where the own row would.
TEST_P(RankingScreensTest, TheListOffersAnUnenteredClearInsideItsFrame) {
  const auto inside = [&](std::string_view inner, std::string_view outer) {
    const auto box = [&](std::string_view path) { return UiRect::Of(At(path))->BoundsIn(nullptr); };
    const Bounds a = box(inner), b = box(outer);
    return a.min.x >= b.min.x && a.min.y >= b.min.y && a.max.x <= b.max.x && a.max.y <= b.max.y;
  };
  save().clearRecord = 125;
  for (const bool nobody : {true, false}) {
    if (!nobody) AddRecord("rival", 90);
    game.Find<RankingPanel>("RankingPanel").Show();
    ASSERT_TRUE(Eventually([&] { return Shown("Board"); }));
    game.Run(0.6f);
    EXPECT_TRUE(Shown("Retry") && inside("Retry", "RankingPanel/Window"));
    EXPECT_FALSE(Shown("NoRecord"));
    EXPECT_EQ(Shown("Table/Empty"), nobody) << "the note stands where the list would be";
    if (nobody) {
      EXPECT_EQ(TextAt("Table/Empty"), "아직 등록된 기록이 없습니다. 첫 기록을 올려 보세요!");
    }
    EXPECT_THAT(TextAt("Retry/Label"), HasSubstr("2분 5초"));
    game.Click("RankingPanel/Close");
    game.Run(0.6f);
  }
  game.Find<RankingPanel>("RankingPanel").Show();
  game.Run(0.6f);
  game.Click("Retry");
  EXPECT_EQ(FramesWithBothPanels([&] {
              return Shown("RankingRegisterPanel") &&
                     At("RankingRegisterPanel").template Require<FadeGroup>().alpha >= 1;
            }),
            0)
      << "the registration comes in once the list has gone";
  EXPECT_FALSE(Shown("RankingPanel"));
  EXPECT_EQ(TextAt("RankingRegisterPanel/Record"), "2분 5초");
}

// Whatever strangers write, the board shows the best 100 that the game could have written: records that it
// leaves out (empty ones sort first) never take the place of others.
TEST_P(RankingScreensTest, RecordsThatAreLeftOutNeverShrinkTheBoard) {
  for (int i = 0; i < 2; ++i) AddRecord(std::string(20, 's'), 60);  // within the rules, so shown
  for (int i = 0; i < 150; ++i) others->Push("ranking", Json::object(), {});
  for (int i = 0; i < 150; ++i) AddRecord(std::string(40, 'n'), 60);
  for (int i = 0; i < 101; ++i) AddRecord(fmt::format("honest{:03}", i), 100 + i);
  game.Find<RankingPanel>("RankingPanel").Show();
  ASSERT_TRUE(Eventually([&] { return Shown("Board"); }));
  EXPECT_FALSE(Shown("Table/Empty"));
  EXPECT_EQ(TextAt("Table/Content/Name"), std::string(20, 's'));
  const auto ranking = Await<Ranking>([](auto answer) { FirebaseManager::Instance().GetRanking(answer); });
  ASSERT_EQ(ranking.rows.size(), 100);
  EXPECT_EQ(ranking.rows[2].name, "honest000");
  EXPECT_EQ(ranking.rows.back().name, "honest097");
}

// Anyone can read a player's id off the board and write under it, but only the record that the game wrote is
// the player's: a stranger's under that id neither becomes the own row nor stops the time from being written.
TEST_P(RankingScreensTest, AStrangerUnderThePlayersIdTakesNoRow) {
  const auto underMyId = [](const std::string& name, float score) {
    Json record = RecordOf(name, score);
    record["user_id"] = GameManager::Get().data.userId;
    return record;
  };
  others->Push("ranking", underMyId("IMPOSTOR", 60), {});
  for (int i = 0; i < 10; ++i) others->Push("ranking", underMyId(std::string(40, 'l'), 61), {});
  game.Find<RankingPanel>("RankingPanel").Show();
  ASSERT_TRUE(Eventually([&] { return Shown("Board") && Shown("NoRecord"); }));
  EXPECT_FALSE(Shown("Mine"));
  game.Run(0.6f);
  game.Click("RankingPanel/Close");
  game.Run(0.6f);

  EXPECT_EQ(RegisterAndReadOwnRow("Van", 754), "2위 Van 12분 34초");
  EXPECT_EQ(std::ranges::count_if(Stored(),
                                  [](const Record& record) { return record.TextOf("username") == "Van"; }),
            1);
}

TEST_P(RankingScreensTest, MaintenanceToolRemovesMarkedAndTypedRecordsAndAddsTrials) {
  AddRecord("<b>cheat", 1);
  const std::string typed = AddRecord("rude", 200);
  AddRecord("fair", 300);
  game.LoadScene("Scene_RankingTool");
  ASSERT_TRUE(ToolLogs("Firebase Init Success."));
  game.Click("Fetch");
  ASSERT_TRUE(ToolLogs("3 results fetched."));
  EXPECT_EQ(TextAt("Result"), "3 results fetched.") << "the state line tells that the fetch has ended";
  EXPECT_THAT(TextAt("Content/Row/Text"), HasSubstr("\n‹b>cheat | 1 | "));
  game.Click(At("Content/Row"));
  game.Click("RemoveMarked");
  EXPECT_TRUE(ToolLogs("Remove 1 rows."));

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

using DamagedStoreScreensTest = Screens<EmbeddedStore>;

TEST_F(DamagedStoreScreensTest, ADamagedRankingIsSetAsideAndTheClearIsRegistered) {
  for (int i = 0; i < 50; ++i) AddRecord(fmt::format("rival{:02}", i), 400 + i);
  others.reset();
  const std::filesystem::path file = game.dataFolder() / "ranking.db";
  const auto read = [&] {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
  };
  const std::string sound = read();
  const auto changed = [&](std::size_t at) { return std::string(sound).replace(at, 24, 24, '#'); };
  struct Case {
    const char* name;
    std::optional<std::string> damaged;
    int rivalsKept;
  };
  const Case cases[] = {
      // The game made that header, so it knows what it held.
      {"header", changed(0), 50},
      // The damage falls in an index, so every record can still be read.
      {"record", changed(sound.find("rival25")), 50},
      {"cut", sound.substr(0, sound.size() / 2), 0},
      {"folder", std::nullopt, 0},
  };
  for (const auto& [name, damaged, rivalsKept] : cases) {
    SCOPED_TRACE(name);
    game.Restart();
    for (const auto& entry : std::filesystem::directory_iterator(game.dataFolder())) {
      if (entry.path().filename().string().starts_with("ranking.db")) std::filesystem::remove_all(entry);
    }
    if (damaged) {
      std::ofstream(file, std::ios::binary) << *damaged;
    } else {
      std::filesystem::create_directories(file / "inside");
    }
    game.Spawn(R"(<Node name="Blur"><BlurSource enabled="false"/><ObjectSelector key="Camera"/></Node>)");
    game.Spawn(R"(<Node template="SharedMenus"/>)");
    EXPECT_THAT(RegisterAndReadOwnRow("Van", 300), testing::EndsWith("Van 5분 0초"));
    const auto errors = game.TakeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_THAT(errors[0],
                HasSubstr(damaged ? "ranking.db cannot be read in full" : "ranking.db is a folder"));
    EXPECT_THAT(errors[0], HasSubstr("kept as " + file.string() + ".damaged-1"));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged-1"));
    EXPECT_EQ(SQLite::Database(file.string())
                  .execAndGet("SELECT count(*) FROM records WHERE value LIKE '%rival%'")
                  .getInt(),
              rivalsKept);
  }
}

/// Makes a folder read-only for as long as it lives, as it is for a player who may not write there. Root may
/// write anywhere, so for root the folder is mounted again, read-only, over itself.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : _folder(std::move(folder)) {
    if (geteuid() != 0) {
      std::filesystem::permissions(_folder, std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::remove);
    } else if (mount(_folder.c_str(), _folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
               mount(nullptr, _folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      throw std::runtime_error("cannot make the folder read-only");
    }
  }
  ~ReadOnlyFolder() {
    if (geteuid() != 0) {
      std::filesystem::permissions(_folder, std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add);
    } else {
      umount(_folder.c_str());
    }
  }

 private:
  std::filesystem::path _folder;
};

using StartUpScreensTest = Screens<EmbeddedStore>;

// A start that fails is tried again a little later, by the list and by the registration alike.
TEST_F(StartUpScreensTest, AStoreLockedAtTheStartIsReadOnceTheLockHasGone) {
  AddRecord("rival", 290);
  others.reset();
  auto lock =
      std::make_unique<SQLite::Database>((game.dataFolder() / "ranking.db").string(), SQLite::OPEN_READWRITE);
  lock->exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM records WHERE 0");
  OpenRegistration(300);
  ASSERT_TRUE(Eventually([&] { return Shown("Offline"); }));
  EXPECT_FALSE(CanRegister());
  EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Could not resolve all Firebase dependencies")));
  lock.reset();
  Register("Van");
  ASSERT_TRUE(Eventually([&] { return Shown("Mine"); }));
  EXPECT_EQ(TextAt("Mine/Name"), "Van");
  game.Run(0.6f);
  game.Click("RankingPanel/Close");
  game.Run(0.6f);

  // The next launch finds the store locked again, and its list is the one that tries again.
  game.Restart();
  game.Spawn(R"(<Node name="Blur"><BlurSource enabled="false"/><ObjectSelector key="Camera"/></Node>)");
  game.Spawn(R"(<Node template="SharedMenus"/>)");
  lock =
      std::make_unique<SQLite::Database>((game.dataFolder() / "ranking.db").string(), SQLite::OPEN_READWRITE);
  lock->exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM records WHERE 0");
  game.Find<RankingPanel>("RankingPanel").Show();
  ASSERT_TRUE(Eventually([&] { return Shown("NotConnected"); }));
  EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Could not resolve all Firebase dependencies")));
  lock.reset();
  ASSERT_TRUE(Eventually([&] { return Shown("Board") && Shown("Mine"); })) << "the open list tries again";
  EXPECT_EQ(TextAt("Mine/Name"), "Van");
}

// What cannot be written is still read: the board shows, and a registration says that it failed.
TEST_F(StartUpScreensTest, AReadOnlyFolderShowsTheBoardAndRefusesTheRegistration) {
  AddRecord("rival", 290);
  others.reset();
  const ReadOnlyFolder readOnly(game.dataFolder());
  game.Find<RankingPanel>("RankingPanel").Show();
  ASSERT_TRUE(Eventually([&] { return Shown("Board"); }));
  EXPECT_EQ(TextAt("Table/Content/Name"), "rival");
  EXPECT_TRUE(game.Logged("ranking.db cannot be written"));
  game.Run(0.6f);
  game.Click("RankingPanel/Close");
  game.Run(0.6f);

  OpenRegistration(300);
  Register("Van");
  ASSERT_TRUE(Eventually([&] { return Shown("NotSaved"); }));
  EXPECT_FALSE(Shown("Offline"));  // There is no server to blame.
  EXPECT_EQ(TextAt("NotSaved"), "기록을 저장하지 못했습니다. 다시 눌러 보세요.");
  EXPECT_TRUE(game.Logged("Database write failed"));
  EXPECT_FALSE(save().rankingRegistered);
  EXPECT_TRUE(CanRegister());
  EXPECT_THAT(game.TakeErrors(), Each(HasSubstr("prefs.db cannot be written")));
}

// A save that registered its time before the game kept its record's key: its record is the first written
// under its id with that time, among those the game could have written.
class EarlierReleaseSaveTest : public RankingScreensTest {
 protected:
  EarlierReleaseSaveTest() {
    save().clearRecord = 754.5f;
    save().rankingRegistered = true;
  }

  std::string AddMine(const std::string& name, float score, std::int64_t timestamp) {
    Json record = RecordOf(name, score);
    record["user_id"] = GameManager::Get().data.userId;
    record["timestamp"] = timestamp;
    return others->Push("ranking", record, {});
  }

  void OpenList() {
    game.Find<RankingPanel>("RankingPanel").Show();
    ASSERT_TRUE(Eventually([&] { return Shown("Board") && (Shown("Mine") || Shown("Retry")); }));
    game.Run(0.6f);
  }
};
INSTANTIATE_TEST_SUITE_P(, EarlierReleaseSaveTest, EitherStore::Both(), EitherStore::NameOf);

TEST_P(EarlierReleaseSaveTest, KeepsTheRowOfItsRegisteredTime) {
  AddRecord("rival", 100);
  AddMine("IMPOSTOR", 60, 63'700'000'000);
  AddMine(std::string(40, 'l'), 754.5f, 63'700'000'000);  // never written by the game
  AddMine("Copy", 754.5f, 63'800'000'002);                // sorts first among equal times, written later
  const std::string mine = AddMine("Van", 754.5f, 63'800'000'001);
  OpenList();
  EXPECT_EQ(TextAt("Mine/Rank") + " " + TextAt("Mine/Name") + " " + TextAt("Mine/Time"), "4위 Van 12분 34초");
  EXPECT_FALSE(Shown("Retry"));
  EXPECT_FALSE(Shown("NoRecord"));
  game.Restart();
  EXPECT_EQ(save().rankingRecordKey, mine) << "the key is saved";
  EXPECT_TRUE(save().rankingRegistered);
}

// When no record holds the registered time, the player can put it back.
TEST_P(EarlierReleaseSaveTest, WithOnlyAStrangersRecordOffersTheTimeAgain) {
  AddMine("IMPOSTOR", 60, 63'700'000'000);
  OpenList();
  EXPECT_FALSE(Shown("Mine"));
  EXPECT_FALSE(Shown("NoRecord"));
  EXPECT_TRUE(Shown("Retry"));
  EXPECT_THAT(TextAt("Retry/Label"), HasSubstr("12분 34초"));
  game.Restart();
  EXPECT_FALSE(save().rankingRegistered) << "saved at once";
  EXPECT_TRUE(save().rankingRecordKey.empty());

  game.Spawn(R"(<Node name="Blur"><BlurSource enabled="false"/><ObjectSelector key="Camera"/></Node>)");
  game.Spawn(R"(<Node template="SharedMenus"/>)");
  OpenList();
  game.Click("Retry");
  game.Run(1.2f);  // the list fades out, then the registration fades in
  Register("Van");
  ASSERT_TRUE(Eventually([&] { return Shown("Mine"); }));
  EXPECT_EQ(TextAt("Mine/Rank") + " " + TextAt("Mine/Name"), "2위 Van");
  EXPECT_FALSE(save().rankingRecordKey.empty());
  EXPECT_EQ(Stored().size(), 2);
}

// A save that keeps a key, or that never registered, takes no record for its own.
TEST_P(EarlierReleaseSaveTest, ASaveWithAKeyOrWithoutARegistrationIsLeftAlone) {
  const std::string old = AddMine("Old", 754.5f, 63'700'000'000);
  const std::string kept = AddMine("Kept", 300, 63'800'000'000);
  for (const auto& [key, registered] : {std::pair{kept, true}, std::pair{std::string(), false}}) {
    save().rankingRecordKey = key;
    save().rankingRegistered = registered;
    OpenList();
    EXPECT_EQ(save().rankingRecordKey, key);
    EXPECT_EQ(save().rankingRegistered, registered);
    EXPECT_EQ(Shown("Mine"), registered);
    EXPECT_EQ(Shown("Retry"), !registered);
    if (registered) {
      EXPECT_EQ(TextAt("Mine/Rank") + " " + TextAt("Mine/Name"), "1위 Kept");
    }
    game.Click("RankingPanel/Close");
    game.Run(0.6f);
  }
  EXPECT_NE(save().rankingRecordKey, old);
}

using OfflineScreensTest = Screens<HostedStore>;

// A time counts as registered only once the record read back is the one written.
TEST_F(OfflineScreensTest, AFailedLookUpOrWriteSaysSoAndTheButtonTriesAgain) {
  const std::string looked = AddRecord("looked", 500), updated = AddRecord("updated", 500);
  for (const auto& [user, key, fault, failure] :
       {std::tuple{"looked", looked, Fault::BrokenJson, "Database read failed"},
        std::tuple{"updated", updated, Fault::RefuseWrites, "Database update failed"},
        std::tuple{"new", std::string(), Fault::AlterWrites, "read back is not the one written"}}) {
    GameManager::Get().data.userId = IdOf(user);
    save().rankingRecordKey = key;
    save().rankingRegistered = false;
    OpenRegistration(100);
    ASSERT_TRUE(Eventually([&] { return CanRegister(); }));
    server.fault = fault;
    Register("Van");
    ASSERT_TRUE(Eventually([&] { return Shown("NotSaved"); })) << failure;
    EXPECT_TRUE(game.Logged(failure));
    EXPECT_TRUE(CanRegister());
    EXPECT_FALSE(save().rankingRegistered);

    server.fault = Fault::None;
    game.Click("Register");
    ASSERT_TRUE(Eventually([&] { return save().rankingRegistered; }));
    const auto mine = others->Read({"ranking", Query::Order::Key, save().rankingRecordKey}, {});
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine[0].value["score"], 100);
    EXPECT_EQ(mine[0].value["username"], "Van");
    if (!key.empty()) {
      EXPECT_EQ(save().rankingRecordKey, key) << "the record is replaced where it is";
    }
    game.Run(1.2f);  // the registration fades out, then the list fades in
    game.Click("RankingPanel/Close");
    game.Run(0.6f);
  }
}

TEST_F(OfflineScreensTest, AFailedReadShowsTheListNotConnectedUntilALaterTryWorks) {
  AddRecord("rival", 290);
  const std::function<void()> faults[] = {
      [&] { server.fault = Fault::Refuse; },  // as a wrong token is answered
      [&] { server.fault = Fault::BrokenJson; },
      [&] { server.AnswerReadsWith(R"({"k1":{"score":)"); },  // cut short
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(&fault - faults);
    fault();
    game.Find<RankingPanel>("RankingPanel").Show();
    ASSERT_TRUE(Eventually([&] { return Shown("NotConnected"); }));
    EXPECT_FALSE(Shown("Connecting"));
    EXPECT_FALSE(Shown("Board"));
    EXPECT_EQ(TextAt("NotConnected/Reason"), "랭킹에 연결할 수 없습니다.");
    game.Run(0.6f);
    server.fault = Fault::None;
    server.AnswerReadsWith("");
    ASSERT_TRUE(Eventually([&] { return Shown("Board"); })) << "the open list tries again";
    EXPECT_FALSE(Shown("NotConnected"));
    EXPECT_EQ(TextAt("Table/Content/Name"), "rival");
    game.Click("RankingPanel/Close");
    game.Run(0.6f);
    game.Restart();
    game.Spawn(R"(<Node name="Blur"><BlurSource enabled="false"/><ObjectSelector key="Camera"/></Node>)");
    game.Spawn(R"(<Node template="SharedMenus"/>)");
  }
}

// Reopening the list while a read is on its way leaves one retry, which stops with the list.
TEST_F(OfflineScreensTest, AnswersForAnEarlierOpeningAreDroppedAndAClosedListStopsReading) {
  const auto failedReads = [&] {
    return std::ranges::count_if(game.log(), [](const std::string& line) {
      return line.find("Database read failed") != std::string::npos;
    });
  };
  RankingPanel& panel = game.Find<RankingPanel>("RankingPanel");
  server.fault = Fault::Stall;
  panel.Show();
  ASSERT_TRUE(Eventually([&] { return server.requests >= 2; }));  // the listener's stream and the read
  panel.Close();
  game.Run(0.6f);
  panel.Show();
  game.Step();
  server.fault = Fault::Refuse;
  ASSERT_TRUE(Eventually([&] { return failedReads() == 2; }));  // one read for each opening
  game.Run(0.1f);
  const auto retried = failedReads();
  game.Run(5);
  EXPECT_TRUE(Eventually([&] { return failedReads() > retried; }));
  EXPECT_EQ(failedReads(), retried + 1) << "one retry at a time";
  panel.Close();
  game.Run(12);
  // The service reads in order, so any read that the list asked for is done before this one.
  const auto closedAt = failedReads();
  EXPECT_FALSE(Await<bool>([](auto answer) {
    FirebaseManager::Instance().GetRanking([answer](const Ranking&) { answer(true); },
                                           [answer] { answer(false); });
  }));
  EXPECT_EQ(failedReads(), closedAt + 1) << "a closed list reads nothing";
  EXPECT_EQ(closedAt, retried + 1);
}

// The board and its keys are read record by record, so neither has a bound on its size.
TEST_F(OfflineScreensTest, AHugeRecordInAHugeBoardIsListedByItsKeyAndRemoved) {
  constexpr int kRecords = 15000;
  Json board;
  for (int i = 0; i < kRecords; ++i)
    board[fmt::format("k{:05}", i)] = {{"user_id", "id-x"}, {"username", "rival"}, {"score", 200 + i}};
  board["a-huge"] = {{"user_id", "id-huge"}, {"username", std::string(1 << 20, 'w')}, {"score", 100}};
  server.Seed("ranking", board);
  game.LoadScene("Scene_RankingTool");
  ASSERT_TRUE(ToolLogs("Firebase Init Success."));
  game.Click("Fetch");
  ASSERT_TRUE(ToolLogs("100 results fetched."));
  // Once as the board is read, once as the listener's stream brings it.
  EXPECT_THAT(TakeErrors(2), Each(Eq("The record a-huge is left out: it is larger than 262144 bytes")));
  EXPECT_THAT(TextAt("Content/Row/Text"), HasSubstr("k00000"));

  game.Click("ListKeys");
  ASSERT_TRUE(ToolLogs(fmt::format("{} keys listed.", kRecords + 1)));
  EXPECT_EQ(TextAt("Content/Row/Text"), "<color=#AAAAAA>a-huge</color>\n(key only)");
  game.Click(At("Content/Row"));
  game.Click("RemoveMarked");
  ASSERT_TRUE(ToolLogs("Remove 1 rows."));
  ASSERT_TRUE(Eventually([&] { return others->Keys("ranking", {}).size() == kRecords; }));
}

// However fast a stream runs, the tool's frame goes on, and so clicks are answered while it runs.
TEST_F(OfflineScreensTest, TheToolAnswersDuringAFloodOfChanges) {
  AddRecord("rival", 290);
  game.LoadScene("Scene_RankingTool");
  ASSERT_TRUE(ToolLogs("Firebase Init Success."));
  game.Click("Fetch");
  ASSERT_TRUE(ToolLogs("1 results fetched."));
  constexpr int kChanges = 200000;
  server.Flood(kChanges);
  ASSERT_TRUE(Eventually([&] { return server.floodLeft < kChanges - 1000; }));
  game.Click("Fetch");
  game.Step();
  EXPECT_THAT(TextAt("Lines"), testing::EndsWith("results fetched.\n"));
  EXPECT_GT(server.floodLeft, 0) << "the frame waited for the flood to end";
  server.Flood(0);
}

// A key longer than the database would make costs its record alone: the list shows the rest, and the tool
// lists the key and removes its record. One too long to name at all is listed by its start.
TEST_F(OfflineScreensTest, ALongKeyCostsItsRecordAlone) {
  const std::string longKey(5000, 'L'), tooLong(kLongestKey + 10, 'T');
  server.Seed("ranking", {{longKey, RecordOf("long", 100)},
                          {tooLong, RecordOf("too long", 150)},
                          {"k1", RecordOf("rival", 200)}});
  game.Find<RankingPanel>("RankingPanel").Show();
  ASSERT_TRUE(Eventually([&] { return Shown("Board"); }));
  const auto ranking = Await<Ranking>([](auto answer) { FirebaseManager::Instance().GetRanking(answer); });
  ASSERT_EQ(ranking.rows.size(), 2);
  EXPECT_EQ(ranking.rows[0].name, "long");
  EXPECT_EQ(ranking.rows[1].name, "rival");
  const std::string named = "The record " + std::string(64, 'T') + "… (65539 bytes) is left out";
  EXPECT_THAT(TakeErrors(1), Each(HasSubstr(named)));

  game.LoadScene("Scene_RankingTool");
  ASSERT_TRUE(ToolLogs("Firebase Init Success."));
  game.Click("ListKeys");
  ASSERT_TRUE(ToolLogs("3 keys listed."));
  EXPECT_THAT(TextAt("Content/Row/Text"), HasSubstr(std::string(32, 'L') + "… (5000 bytes)"));
  game.Click(At("Content/Row"));
  game.Click("RemoveMarked");
  ASSERT_TRUE(ToolLogs("Remove 1 rows."));
  ASSERT_TRUE(Eventually([&] { return others->Keys("ranking", {}).size() == 2; }));
  EXPECT_FALSE(std::ranges::count(others->Keys("ranking", {}), longKey));
  EXPECT_THAT(game.TakeErrors(), Each(HasSubstr(named)));
}

// The tool tells the operator what is so: a failed removal says so in its window, and once the removals have
// been answered the list is read again.
TEST_F(OfflineScreensTest, TheToolSaysAFailedRemovalAndReadsTheListAgain) {
  const std::string rude = AddRecord("rude", 200);
  AddRecord("fair", 300);
  game.LoadScene("Scene_RankingTool");
  ASSERT_TRUE(ToolLogs("Firebase Init Success."));
  game.Click("Fetch");
  ASSERT_TRUE(ToolLogs("2 results fetched."));
  AddRecord("new", 400);
  server.fault = Fault::FailRemovals;
  game.Click(At("Content/Row"));
  game.Click("RemoveMarked");
  ASSERT_TRUE(ToolLogs("Could not remove " + rude + "."));
  ASSERT_TRUE(ToolLogs("3 results fetched.")) << "the list is read again";
  server.fault = Fault::None;
  game.Click(At("Content/Row"));
  game.Click("RemoveMarked");
  ASSERT_TRUE(ToolLogs("Remove 1 rows."));
  ASSERT_TRUE(Eventually([&] { return TextAt("Result") == "2 results fetched."; }));
  EXPECT_THAT(TextAt("Content/Row/Text"), HasSubstr("fair"));
}

// A read that succeeds is what is shown: a stream that has stopped, or never started, does not keep the list
// or the tool at what it brought last.
TEST_F(OfflineScreensTest, AListenerThatIsLostAnswersNothing) {
  AddRecord("rival", 290);
  RankingPanel& panel = game.Find<RankingPanel>("RankingPanel");
  panel.Show();
  ASSERT_TRUE(Eventually([&] { return Shown("Board"); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the stream brings the board
  server.fault = Fault::Busy;
  server.DropStreams();
  // Once the stream is refused, the game knows that it lost the one it had.
  ASSERT_TRUE(Eventually([&] { return game.Logged("listener failed: the server answered 503"); }));
  AddRecord("newer", 100);
  const auto shows = [&](const std::string& name) {
    panel.Close();
    game.Run(0.6f);
    panel.Show();
    return Eventually([&] { return Shown("Board") && TextAt("Table/Content/Name") == name; });
  };
  EXPECT_TRUE(shows("newer"));

  game.LoadScene("Scene_RankingTool");
  ASSERT_TRUE(ToolLogs("Firebase Init Success."));
  game.Click("Fetch");
  ASSERT_TRUE(ToolLogs("2 results fetched."));
  AddRecord("latest", 50);
  game.Click("Fetch");
  EXPECT_TRUE(ToolLogs("3 results fetched."));
}

TEST_F(OfflineScreensTest, AnUnusableAddressKeepsTheButtonOffAndIsReportedAgain) {
  constexpr char kUnusable[] =
      "Could not resolve all Firebase dependencies: the database address is not a web address";
  setenv(Environment::kDatabaseUrl, "ftp://127.0.0.1", 1);
  OpenRegistration(100);
  ASSERT_TRUE(Eventually([&] { return Shown("Offline"); }));
  EXPECT_FALSE(CanRegister());
  EXPECT_THAT(game.TakeErrors(), ElementsAre(kUnusable));

  EXPECT_FALSE(Connect()) << "each start tries again";
  EXPECT_THAT(game.TakeErrors(), ElementsAre(kUnusable));
  EXPECT_EQ(server.requests, 0);
}

TEST_F(OfflineScreensTest, AServerThatIsDownAtFirstIsReachedOnceItIsUp) {
  setenv(Environment::kAnalyticsUrl, (server.url() + "/analytics").c_str(), 1);
  server.GoDown();
  FirebaseManager::Instance().LogEvent("start_game");
  game.Find<RankingPanel>("RankingPanel").Show();
  ASSERT_TRUE(Eventually([&] { return Shown("NotConnected"); }));
  EXPECT_TRUE(game.Logged("Database read failed"));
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

// A name is held to 32 UTF-16 units, as the hosted database's rules hold it: the 16 characters of the name
// field, each of which may take two.
TEST_F(OfflineScreensTest, OverlongNamesAreLeftOutAndHugeAnswersRefused) {
  AddRecord("rival", 290);
  std::string longest;
  for (int i = 0; i < RankingService::kLongestName; ++i) longest += "🙂";
  AddRecord(longest, 300);
  AddRecord(std::string(33, 'y'), 100);
  AddRecord(std::string(2000, 'z'), 120);
  game.Find<RankingPanel>("RankingPanel").Show();
  ASSERT_TRUE(Eventually([&] { return Shown("Board"); }));
  std::vector<std::string> names;
  const Node& rows = At("Table/Content");
  for (int i = 0; i < rows.childCount(); ++i) {
    if (rows.child(i).activeInHierarchy()) names.push_back(rows.child(i).Find("Name")->Require<Text>().text);
  }
  EXPECT_THAT(names, ElementsAre("rival", longest));

  // In the tool, such a record is still there to be marked and removed, without its name.
  game.LoadScene("Scene_RankingTool");
  ASSERT_TRUE(ToolLogs("Firebase Init Success."));
  game.Click("Fetch");
  ASSERT_TRUE(ToolLogs("4 results fetched."));
  EXPECT_THAT(TextAt("Content/Row/Text"), HasSubstr("\n | 100 | id-yyy"));

  // A huge record is listed by its key alone.
  const std::string huge = AddRecord(std::string(kLargestRecord, 'w'), 500);
  game.LoadScene("Scene_RankingTool");
  ASSERT_TRUE(ToolLogs("Firebase Init Success."));
  game.Click("Fetch");
  ASSERT_TRUE(ToolLogs("5 results fetched."));
  EXPECT_THAT(TakeErrors(2), Each(HasSubstr("The record " + huge + " is left out: it is larger than")));
}

}  // namespace
}  // namespace df
