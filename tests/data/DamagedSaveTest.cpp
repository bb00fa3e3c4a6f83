#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "data/save/GameManager.h"
#include "data/save/TripleDES.h"
#include "engine/base/Random.h"
#include "engine/prefs/Prefs.h"
#include "support/BareEngineTest.h"
#include "support/SmallDisk.h"

namespace df {
namespace {

using namespace testing;
using TripleDES::Encrypt;
namespace fs = std::filesystem;

/// Records of many lengths, each of which can be told from its energy alone.
SaveData State(int number) {
  SaveData state{.energy = number, .progress = number};
  state.equipmentDatas.resize(number * 37 % 200, {.id = number});
  return state;
}

class DamagedSaveTest : public BareEngineTest {
 protected:
  static void Save(int number) {
    GameManager::Get().data.saveData = State(number);
    GameManager::Get().SaveData(true);
  }

  /// Leaves a closed store with that state and the music off.
  void Prepare(int number) {
    Save(number);
    GameManager::Get().settings.bgmOn = false;
    GameManager::Get().SaveSetting();
    Quit();
  }

  void LaunchOn(std::string_view store) {
    Quit();
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry);
    folder.Write("prefs.db", store);
    Relaunch();
    GameManager::Get();
  }

  /// Runs `work` in a process of its own, on the same data folder.
  pid_t Fork(const std::function<void()>& work) {
    Quit();
    const pid_t child = fork();
    if (child != 0) return child;
    Relaunch();
    work();
    _exit(HasFailure());
  }

  static int Wait(pid_t child) {
    int status = -1;
    waitpid(child, &status, 0);
    return status;
  }

  static const SaveData& loaded() { return GameManager::Get().data.saveData; }
};

TEST_F(DamagedSaveTest, AKillWhileSavingLeavesOneOfTheSavedStates) {
  RandomSource random(1);
  int last = 0;
  for (int round = 0; round < 40; ++round) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = Fork([&] {
      // The first rounds are cut short while the store is still being made or opened.
      if (round >= 10) Save(last + 1);
      close(started[1]);
      for (int number = last + 1;; ++number) Save(number);
    });
    close(started[1]);
    char nothing;
    ASSERT_EQ(read(started[0], &nothing, 1), 0);
    close(started[0]);
    usleep(random.Range(0, 1000 + round * 1000));
    kill(child, SIGKILL);
    Wait(child);

    Relaunch();
    ASSERT_EQ(loaded(), State(loaded().energy));
    ASSERT_GE(loaded().energy, round >= 10 ? last + 1 : last);
    ASSERT_EQ(complaints, "");
    last = loaded().energy;
  }
}

TEST_F(DamagedSaveTest, AnUnreadableEntryIsKeptInACopyAndCostsOnlyItself) {
  struct Case {
    const char* key;
    std::string stored;
    SaveData survives;
    bool bgmOn;
  };
  const Case cases[] = {
      {"PlayerData", "not Base64!", {}, false},
      {"PlayerData", Encrypt(R"({"saveData":{"ener)"), {}, false},
      {"PlayerData",
       Encrypt(R"({"saveData":{"energy":"x","progress":8,"visitedNpcs":[1,1e99,2]}})"),
       {.visitedNpcs = {1, 2}, .progress = 8},
       false},
      {"Settings", Encrypt("[]"), State(5), true},
      {"PlayerData",
       Encrypt(R"({"saveData":)" + std::string(60000, '[') + std::string(60000, ']') + "}"),
       {},
       false},
      {"Version", Encrypt("one"), State(5), false},
  };
  Prepare(5);
  const std::string sound = folder.Read("prefs.db");
  for (const auto& [key, stored, survives, bgmOn] : cases) {
    SCOPED_TRACE(stored);
    LaunchOn(sound);
    Prefs::Get().SetString(Encrypt(key), stored);
    Relaunch();
    EXPECT_EQ(loaded(), survives);
    EXPECT_EQ(GameManager::Get().settings.bgmOn, bgmOn);
    EXPECT_THAT(complaints, HasSubstr(key));

    Relaunch();
    EXPECT_EQ(loaded(), survives);
    EXPECT_EQ(complaints, "");
    EXPECT_EQ(Prefs(folder / "prefs.db.damaged-1").GetString(Encrypt(key)), stored);
  }
}

TEST_F(DamagedSaveTest, ATruncatedOrFlippedStoreIsCopiedAndTheGameSavesOn) {
  Prepare(5);
  const std::string sound = folder.Read("prefs.db");
  std::vector<std::string> stores;
  for (std::size_t size = 50; size < sound.size(); size += 1777) stores.push_back(sound.substr(0, size));
  for (std::size_t at = 0; at < sound.size(); at += at < 110 ? 3 : 397) {
    stores.emplace_back(sound)[at] ^= static_cast<char>(1 << at % 8);
  }

  int noticed = 0;
  for (const std::string& store : stores) {
    SCOPED_TRACE(&store - stores.data());
    LaunchOn(store);
    if (loaded() == SaveData{}) {
      EXPECT_THAT(complaints, HasSubstr("prefs.db cannot be read in full"));
    }
    Save(6);
    if (!complaints.empty()) {
      ++noticed;
      EXPECT_TRUE(folder.Read("prefs.db.damaged-1") == store) << complaints;
    }
    Relaunch();
    EXPECT_EQ(loaded().energy, 6) << complaints;
  }
  EXPECT_GT(noticed, 20);
}

TEST_F(DamagedSaveTest, AStoreThatLostOnlyAKeyToDamageKeepsTheRest) {
  Prepare(5);
  const std::string sound = folder.Read("prefs.db");
  for (const char* key : {"Version", "Settings"}) {
    SCOPED_TRACE(key);
    // The key's first copy is the table's; the index keeps the other.
    std::string store = sound;
    const auto at = store.find(Encrypt(key));
    ASSERT_NE(at, std::string::npos);
    store[at + 1] = store[at + 1] == 'A' ? 'B' : 'A';
    LaunchOn(store);
    EXPECT_THAT(complaints, HasSubstr("missing from index"));
    EXPECT_EQ(loaded(), State(5));
    Relaunch();
    EXPECT_EQ(loaded(), State(5));
    EXPECT_EQ(complaints, "");
  }
}

TEST_F(DamagedSaveTest, AFolderWhereTheSaveShouldBeIsSetAsideAndTheGameSavesOn) {
  Quit();
  fs::create_directories(folder / "prefs.db" / "notes");
  Relaunch();
  Save(6);
  EXPECT_THAT(complaints, HasSubstr("prefs.db is a folder where a file should be; it is kept as "));
  EXPECT_TRUE(fs::exists(folder / "prefs.db.damaged-1" / "notes"));
  Relaunch();
  EXPECT_EQ(loaded(), State(6));
  EXPECT_EQ(complaints, "");
}

TEST_F(DamagedSaveTest, AFileWhereTheDataFolderShouldBeIsSetAside) {
  Quit();
  folder.Write("deepfloor", "notes");
  engine.emplace(EngineOptions{.dataFolder = folder / "deepfloor", .headless = true});
  EXPECT_THAT(complaints, HasSubstr("deepfloor is a file where the data folder should be; it is kept as "));
  Prefs::Get().SetString("a", "b");
  EXPECT_TRUE(Prefs::Get().Save());
  EXPECT_EQ(Prefs(folder / "deepfloor" / "prefs.db").GetString("a"), "b");
  EXPECT_EQ(folder.Read("deepfloor.damaged-1"), "notes");
}

TEST_F(DamagedSaveTest, RecordsBeforeTheCutOfATruncatedStoreAreKept) {
  Prepare(5);
  const std::string sound = folder.Read("prefs.db");
  LaunchOn(sound.substr(0, sound.size() - 4096));
  EXPECT_EQ(loaded(), SaveData{});
  EXPECT_FALSE(GameManager::Get().settings.bgmOn);
}

TEST_F(DamagedSaveTest, AFullDiskLeavesThePreviousSaveAndPlayGoesOn) {
  Prepare(5);
  const pid_t child = Fork([this] {
    GameManager::Get();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{.rlim_cur = 1000, .rlim_max = RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    Save(6);
    Save(7);
    EXPECT_THAT(complaints, HasSubstr("could not be saved"));
    EXPECT_EQ(std::ranges::count(complaints, '\n'), 1);

    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_THAT(TripleDES::Decrypt(Prefs(folder / "prefs.db").GetString(Encrypt("PlayerData"))),
                HasSubstr("\"energy\":5"));
    Save(8);
  });
  EXPECT_EQ(Wait(child), 0);
  Relaunch();
  EXPECT_EQ(loaded(), State(8));
}

TEST_F(DamagedSaveTest, AFullDiskIsNoDamageAndLeavesNoFileBehind) {
  Quit();
  const SmallDisk disk(folder.path());
  if (!disk.mounted()) GTEST_SKIP() << "making a small disk takes the right to mount";
  struct Case {
    const char* name;
    std::function<void()> prepare;
    int saved;
    bool damaged;
  };
  const Case cases[] = {
      {"closed", [&] { Prepare(5); }, 5, false},
      // The log is left as a kill leaves it, holding changes that are not in the file yet. Saves may then
      // go on within the room that the log already takes.
      {"killed", [&] { Wait(Fork([] { Save(6); })); }, 6, false},
      {"damaged", [&] { Quit(), folder.Write("prefs.db", "rubbish"); }, 0, true},
  };
  for (const auto& [name, prepare, saved, damaged] : cases) {
    SCOPED_TRACE(name);
    Relaunch();
    prepare();
    disk.Fill();
    Relaunch();
    EXPECT_EQ(loaded().energy, saved);
    Save(7);
    Save(8);
    const bool failed = Prefs::Get().savesFailing();
    EXPECT_TRUE(failed || std::string_view(name) == "killed");
    EXPECT_EQ(complaints.find("cannot be read in full") != std::string::npos, damaged) << complaints;
    // The failure is said once, however many saves fail.
    EXPECT_THAT(std::ranges::count(complaints, '\n'), AllOf(Ge(failed + damaged), Le(1 + damaged)))
        << complaints;
    Quit();
    for (const fs::path& file : disk.Files()) {
      EXPECT_GT(fs::file_size(file), 0) << file;
      EXPECT_THAT(file.string(), Not(AnyOf(HasSubstr(".partial"), HasSubstr(".new"), HasSubstr(".damaged"))));
    }

    disk.Free();
    Relaunch();
    EXPECT_EQ(loaded().energy, failed ? saved : 8);
    Save(9);
    EXPECT_FALSE(Prefs::Get().savesFailing());
    Relaunch();
    EXPECT_EQ(loaded(), State(9));
    EXPECT_EQ(folder.Read("prefs.db.damaged-1"), damaged ? "rubbish" : "");
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry);
  }
}

TEST_F(DamagedSaveTest, AProgramBesideTheGameReadsTheSaveAndNeverWritesIt) {
  Prepare(5);
  for (const std::string& store : {folder.Read("prefs.db"), std::string("rubbish")}) {
    folder.Write("prefs.db", store);
    engine.emplace(EngineOptions{.dataFolder = folder.path(), .headless = true, .writesPrefs = false});
    EXPECT_EQ(loaded().energy, store == "rubbish" ? 0 : 5);
    Save(6);
    Quit();
    EXPECT_EQ(folder.Read("prefs.db"), store);
    EXPECT_FALSE(fs::exists(folder / "prefs.db.damaged-1"));
  }
}

TEST_F(DamagedSaveTest, AReadOnlyFolderIsStillReadAndLeftWhole) {
  Prepare(5);
  fs::permissions(folder / "prefs.db", fs::perms(0444));
  fs::permissions(folder.path(), fs::perms(0555));
  const pid_t child = Fork([this] {
    constexpr uid_t kNobody = 65534;
    if (getuid() == 0 && setuid(kNobody) != 0) return;  // Permissions do not bind root.
    EXPECT_EQ(loaded(), State(5));
    Save(6);
    EXPECT_TRUE(Prefs::Get().savesFailing());
    EXPECT_THAT(complaints, StartsWith((folder / "prefs.db").string() + " cannot be written"));
    EXPECT_EQ(std::ranges::count(complaints, '\n'), 1) << complaints;
  });
  EXPECT_EQ(Wait(child), 0);
  fs::permissions(folder.path(), fs::perms::owner_all);
  fs::permissions(folder / "prefs.db", fs::perms::owner_all);
  Relaunch();
  EXPECT_EQ(loaded(), State(5));
}

}  // namespace
}  // namespace df
