/*
 * Damages, locks, fills up or kills the stored save in many ways, launches the game on the result
 * and checks what it loads, complains about and leaves on disk. Saves go through GameManager into
 * Prefs, an SQLite store in prefs.db with a log and an index beside it. A test commonly prepares a
 * closed store, changes its files, relaunches and compares. Steps that need another user, a
 * process limit or a sudden death run in a forked child, whose failed expectations reach the
 * parent only as its exit status.
 */
#include <sys/resource.h>
#include <sys/stat.h>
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

/// Permissions do not bind root, so a child process that checks them takes this user's id.
constexpr uid_t kNobody = 65534;

/// Records of many lengths, each of which can be told from its energy alone.
SaveData State(int number) {
  SaveData state{.energy = number, .progress = number};
  // The length jumps from one number to the next: 5 gives 185 entries, 6 gives 22 and 7 gives 59.
  // A mixture of two saves therefore cannot equal any State.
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
    // Music is on by default, so reading back false proves that the stored settings were really
    // used.
    GameManager::Get().settings.bgmOn = false;
    GameManager::Get().SaveSetting();
    Quit();
  }

  void LaunchOn(std::string_view store) {
    // The store has to be closed before its files are swapped. The folder is then emptied
    // completely, since a log left from an earlier store could be applied to the new one, and an
    // old copy would take the name damaged-1.
    Quit();
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry);
    folder.Write("prefs.db", store);
    Relaunch();
    // Loads the save now, so that complaints about it are there when the caller looks.
    GameManager::Get();
  }

  /// Runs `work` in a process of its own, on the same data folder, as `user` when given.
  pid_t Fork(const std::function<void()>& work, std::optional<uid_t> user = std::nullopt) {
    // Closed before the fork because an SQLite connection must not be carried into a child
    // process. The parent gets the child's id back with its own engine still shut, and relaunches
    // when it needs one.
    Quit();
    const pid_t child = fork();
    if (child != 0) return child;
    // The user changes before the relaunch, so that the store is opened with that user's rights.
    if (user && setuid(*user) != 0) _exit(2);
    Relaunch();
    work();
    // Leaves without destructors or a Quit, so the store is not closed in order and its log stays
    // behind, as after a kill. The status is 1 if an expectation failed.
    _exit(HasFailure());
  }

  static int Wait(pid_t child) {
    // Starts at -1 so that a failed waitpid does not look like success. The result is the raw
    // status, which is 0 only for a normal exit with code 0.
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
    // The pipe tells the parent when to start the clock. The child closes its end, and read
    // returns 0 once no writer is left, which is why the parent has to close its own writing end
    // as well.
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
    // The longest delay grows by a millisecond each round, from 1 up to 40, so kills fall at
    // different depths of the saving loop.
    usleep(random.Range(0, 1000 + round * 1000));
    kill(child, SIGKILL);
    Wait(child);

    Relaunch();
    // Comparing with the State of the loaded energy proves that the whole record comes from a
    // single save.
    ASSERT_EQ(loaded(), State(loaded().energy));
    // From round 10 on, the child finished a save before it gave the signal, so that save must
    // have survived. Earlier rounds promise only that nothing older is lost.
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
  // Each row replaces one entry and says what is left. Within a record, loss goes field by field:
  // the energy of the wrong type falls back, 1e99 drops out of the list, and progress 8 stays. An
  // array as settings gives the defaults, with music on. The 60000 nested brackets must not
  // exhaust the stack of a recursive reader.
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
    // Keys are stored encrypted as well, and the same key encrypts to the same text each time, or
    // this lookup would miss the entry.
    Prefs::Get().SetString(Encrypt(key), stored);
    Relaunch();
    EXPECT_EQ(loaded(), survives);
    EXPECT_EQ(GameManager::Get().settings.bgmOn, bgmOn);
    EXPECT_THAT(complaints, HasSubstr(key));

    // The second launch must be silent: the bad entry has been replaced, and its original text is
    // found only in the copy, which itself opens as a store.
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
  // The step of 1777 makes the cuts fall at different places within the pages of the file.
  for (std::size_t size = 50; size < sound.size(); size += 1777) stores.push_back(sound.substr(0, size));
  // The SQLite header takes the first 100 bytes, so flips are dense there, one in every three
  // bytes, and sparse afterwards.
  for (std::size_t at = 0; at < sound.size(); at += at < 110 ? 3 : 397) {
    stores.emplace_back(sound)[at] ^= static_cast<char>(1 << at % 8);
  }

  int noticed = 0;
  for (const std::string& store : stores) {
    SCOPED_TRACE(&store - stores.data());
    LaunchOn(store);
    // Some flips hit bytes that do not matter, so silence is allowed. What is not allowed is an
    // empty save without a word about it.
    if (loaded() == SaveData{}) {
      EXPECT_THAT(complaints, HasSubstr("prefs.db cannot be read in full"));
    }
    // Damage may come to light only when something is written, so the complaints are looked at
    // again after this save.
    Save(6);
    if (!complaints.empty()) {
      ++noticed;
      // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
      EXPECT_TRUE(folder.Read("prefs.db.damaged-1") == store) << complaints;
    }
    Relaunch();
    EXPECT_EQ(loaded().energy, 6) << complaints;
    // Only the damaged file is set aside, never the one that the game rebuilt from it.
    EXPECT_FALSE(fs::exists(folder / "prefs.db.damaged-2"));
  }
  // Guards the loop against passing because the damage was mostly overlooked.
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
    // Swaps one letter for another of the same alphabet, so the length and the layout of the
    // record stay sound and only the key no longer matches its index.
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
  // The folder is not empty, so it cannot simply be deleted or replaced by a file; it has to be
  // moved aside with its content.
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
  // Launched by hand because the data folder differs from the fixture's: it is a path where a
  // plain file already stands.
  engine.emplace(EngineOptions{.dataFolder = folder / "deepfloor", .headless = true});
  EXPECT_THAT(complaints, HasSubstr("deepfloor is a file where the data folder should be; it is kept as "));
  Prefs::Get().SetString("a", "b");
  EXPECT_TRUE(Prefs::Get().Save());
  EXPECT_EQ(Prefs(folder / "deepfloor" / "prefs.db").GetString("a"), "b");
  EXPECT_EQ(folder.Read("deepfloor.damaged-1"), "notes");
}

TEST_F(DamagedSaveTest, WhatCanStillBeReadOfADamagedStoreIsKeptAndItsCopyNamed) {
  Prepare(5);
  const std::string sound = folder.Read("prefs.db");
  std::string zeroedHeader = sound;
  std::fill_n(zeroedHeader.begin(), 100, '\0');
  std::string flippedPage = sound;
  const auto settings = sound.find(Encrypt("Settings"));
  ASSERT_NE(settings, std::string::npos);
  // Spoils 40 bytes from just before the key onwards, which hits the start of the record as well
  // as its key.
  for (std::size_t i = 0; i < 40; ++i) flippedPage[settings - 20 + i] ^= 0x5a;
  struct Case {
    const char* name;
    std::string store;
    bool keepsRun;
  };
  const Case cases[] = {
      // The game made that header, so it knows what it held.
      {"header zeroed", zeroedHeader, true},
      {"page flipped", flippedPage, false},
      {"cut short", sound.substr(0, sound.size() - 4096), false},
  };
  for (const auto& [name, store, keepsRun] : cases) {
    SCOPED_TRACE(name);
    LaunchOn(store);
    EXPECT_THAT(complaints, HasSubstr("prefs.db cannot be read in full"));
    EXPECT_EQ(Prefs::Get().keptCopy(), folder / "prefs.db.damaged-1");
    // The copy has to equal the damaged bytes exactly, even where the game could recover
    // everything.
    EXPECT_TRUE(folder.Read("prefs.db.damaged-1") == store);
    if (keepsRun) {
      EXPECT_EQ(loaded(), State(5));
    }
    // The player's id is noted before the save. Even when the run was lost, the next launch must
    // find this id again and not make a new one.
    const std::string userId = GameManager::Get().data.userId;
    Save(6);
    Relaunch();
    EXPECT_EQ(complaints, "");
    EXPECT_EQ(loaded().energy, 6);
    EXPECT_EQ(GameManager::Get().data.userId, userId);
    EXPECT_FALSE(fs::exists(folder / "prefs.db.damaged-2"));
  }
}

TEST_F(DamagedSaveTest, RecordsBeforeTheCutOfATruncatedStoreAreKept) {
  Prepare(5);
  const std::string sound = folder.Read("prefs.db");
  LaunchOn(sound.substr(0, sound.size() - 4096));
  EXPECT_EQ(loaded(), SaveData{});
  // The cut took the run but not the settings, which still say that the music is off. Damage costs
  // only what was lost with it.
  EXPECT_FALSE(GameManager::Get().settings.bgmOn);
}

TEST_F(DamagedSaveTest, AFullDiskLeavesThePreviousSaveAndPlayGoesOn) {
  Prepare(5);
  // The limit holds for a whole process, so it is set in a child. The save is loaded before that,
  // while files can still grow.
  const pid_t child = Fork([this] {
    GameManager::Get();
    // Going past the limit would kill the process by default. With the signal ignored, the write
    // fails with an error, as it does on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit stays open so that the soft one can be raised again below.
    rlimit limit{.rlim_cur = 1000, .rlim_max = RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    Save(6);
    Save(7);
    EXPECT_THAT(complaints, HasSubstr("could not be saved"));
    // Two saves fail, but the player is told once.
    EXPECT_EQ(std::ranges::count(complaints, '\n'), 1);

    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    // A second reader on the same file sees what is really on disk: still state 5, untouched by
    // the two failed saves.
    EXPECT_THAT(TripleDES::Decrypt(Prefs(folder / "prefs.db").GetString(Encrypt("PlayerData"))),
                HasSubstr("\"energy\":5"));
    // Saving must recover in the same session, without a relaunch, once there is room.
    Save(8);
  });
  EXPECT_EQ(Wait(child), 0);
  Relaunch();
  EXPECT_EQ(loaded(), State(8));
}

TEST_F(DamagedSaveTest, AFullDiskIsNoDamageAndLeavesNoFileBehind) {
  Quit();
  // Mounted over the test's folder, so the store has to be closed first, and each case then works
  // within the small space.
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
    // Only the killed case may go either way, since its log already takes up room that later saves
    // can use. The checks below follow this flag.
    const bool failed = Prefs::Get().savesFailing();
    EXPECT_TRUE(failed || std::string_view(name) == "killed");
    EXPECT_EQ(complaints.find("cannot be read in full") != std::string::npos, damaged) << complaints;
    // The failure is said once, however many saves fail.
    EXPECT_THAT(std::ranges::count(complaints, '\n'), AllOf(Ge(failed + damaged), Le(1 + damaged)))
        << complaints;
    Quit();
    // With no room, a copy or a rebuilt file cannot be completed. Neither an empty file nor a
    // half-made one may stay behind.
    for (const fs::path& file : disk.Files()) {
      EXPECT_GT(fs::file_size(file), 0) << file;
      EXPECT_THAT(file.string(), Not(AnyOf(HasSubstr(".partial"), HasSubstr(".new"), HasSubstr(".damaged"))));
    }

    disk.Free();
    Relaunch();
    // If saving failed, the state from before the disk filled is still there; otherwise the last
    // save made it.
    EXPECT_EQ(loaded().energy, failed ? saved : 8);
    Save(9);
    EXPECT_FALSE(Prefs::Get().savesFailing());
    Relaunch();
    EXPECT_EQ(loaded(), State(9));
    // The damaged file is copied once there is room again, so its content survived the launch on
    // the full disk.
    EXPECT_EQ(folder.Read("prefs.db.damaged-1"), damaged ? "rubbish" : "");
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry);
  }
}

// A kill can leave the newest progress in the log alone. When the log's index cannot be made beside it (a
// read-only folder), the log is read through a copy in the temporary folder; when that cannot be made either,
// the file is read without its log and must never be written over.
TEST_F(DamagedSaveTest, ProgressThatIsOnlyInTheLogIsNeverWrittenOver) {
  Prepare(5);
  Wait(Fork([] { Save(6); }));
  // Confirms the setup: state 5 is in the file, while 6 is in the log that the child left by
  // exiting without closing the store.
  ASSERT_GT(fs::file_size(folder / "prefs.db-wal"), 0);
  // Without the index the log cannot be read in place, and the read-only folder set up below keeps
  // a new one from being made.
  fs::remove(folder / "prefs.db-shm");
  Quit();
  const std::string file = folder.Read("prefs.db");
  const std::string log = folder.Read("prefs.db-wal");
  // The player's own folder; the files stay another's, as a read-only copy of them would be.
  ASSERT_EQ(chown(folder.path().c_str(), kNobody, kNobody), 0);
  fs::permissions(folder.path(), fs::perms(0555));
  const pid_t child = Fork(
      [&] {
        setenv("TMPDIR", folder.path().c_str(), 1);  // Read-only too.
        // Fork has already launched the engine once, before TMPDIR pointed to the read-only
        // folder. This second launch is the one that finds no place for a copy.
        Relaunch();
        EXPECT_EQ(loaded().energy, 5);
        EXPECT_EQ(Prefs::Get().trouble(), Prefs::Trouble::kReadInPart);
        EXPECT_THAT(complaints, HasSubstr("prefs.db is read without the newest changes"));
        EXPECT_THAT(complaints, Not(HasSubstr("cannot be read in full")));
        // The game knows only state 5, so writing 7 would bury the 6 in the log. The same bytes
        // are expected again below.
        Save(7);
        // The player gives the right to write back, as asked: the file now reads whole, and holds more than
        // this launch read.
        fs::permissions(folder.path(), fs::perms(0755));
        // Now the write would be possible, but the store turns out to hold more than was loaded.
        // The save is refused for a different reason, which the trouble value shows.
        Save(8);
        EXPECT_EQ(Prefs::Get().trouble(), Prefs::Trouble::kNewerOnDisk);
        Quit();
        EXPECT_TRUE(folder.Read("prefs.db") == file);
        EXPECT_TRUE(folder.Read("prefs.db-wal") == log);
        EXPECT_FALSE(fs::exists(folder / "prefs.db.damaged-1"));

        // With a temporary folder that can be written, the file and its log are read whole through a copy.
        fs::remove(folder / "prefs.db-shm");
        fs::permissions(folder.path(), fs::perms(0555));
        unsetenv("TMPDIR");
        // This time the newest state is found through the copy. The folder still cannot be
        // written, which is a milder trouble than a partial read.
        Relaunch();
        EXPECT_EQ(loaded(), State(6));
        EXPECT_EQ(Prefs::Get().trouble(), Prefs::Trouble::kNotWritable);
      },
      kNobody);
  EXPECT_EQ(Wait(child), 0);
  fs::permissions(folder.path(), fs::perms::owner_all);
  // With full rights again, the log is taken in as usual: nothing from the child's refused saves
  // appears, and new saves work.
  Relaunch();
  EXPECT_EQ(loaded(), State(6));
  Save(9);
  EXPECT_FALSE(Prefs::Get().savesFailing());
  Relaunch();
  EXPECT_EQ(loaded(), State(9));
}

TEST_F(DamagedSaveTest, ProgressThatIsOnlyInALogThatCannotBeReadIsNeverWrittenOver) {
  Prepare(5);
  Wait(Fork([] { Save(6); }));
  fs::remove(folder / "prefs.db-shm");
  Quit();
  const std::string file = folder.Read("prefs.db");
  // The child runs as another user and cannot read the log, though it can read the store beside
  // it.
  fs::permissions(folder / "prefs.db-wal", fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(folder.path(), fs::perms(0755));
  const pid_t child = Fork(
      [] {
        EXPECT_EQ(loaded().energy, 5);
        EXPECT_EQ(Prefs::Get().trouble(), Prefs::Trouble::kReadInPart);
        Save(7);
        // Still a partial read after the attempt, so each later save in this session stays blocked
        // too.
        EXPECT_EQ(Prefs::Get().trouble(), Prefs::Trouble::kReadInPart);
      },
      kNobody);
  EXPECT_EQ(Wait(child), 0);
  EXPECT_TRUE(folder.Read("prefs.db") == file);
  Relaunch();
  EXPECT_EQ(loaded(), State(6));
}

TEST_F(DamagedSaveTest, AStoreThatIsNoRegularFileIsNeitherOpenedNorReplaced) {
  Prepare(5);
  const std::string sound = folder.Read("prefs.db");
  struct Case {
    const char* name;
    const char* place;
    std::function<void(const fs::path&)> make;
  };
  // Opening a FIFO can block until a writer appears, and /dev/zero never ends, so the type must be
  // checked before opening. The last link is a trap of another kind: writing through it would
  // create a file somewhere else.
  const Case cases[] = {
      {"FIFO", "prefs.db", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
      {"FIFO beside it", "prefs.db-wal", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
      {"device", "prefs.db", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
      {"link that leads nowhere", "prefs.db",
       [](const fs::path& at) { fs::create_symlink("gone/away.db", at); }},
  };
  for (const auto& [name, place, make] : cases) {
    SCOPED_TRACE(name);
    Quit();
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry);
    // When the odd file is the log, a sound store is put beside it, so that the log alone causes
    // the refusal.
    if (std::string_view(place) != "prefs.db") folder.Write("prefs.db", sound);
    make(folder / place);
    Relaunch();
    GameManager::Get();
    EXPECT_THAT(complaints, HasSubstr(fmt::format("{} is a", (folder / place).string())));
    EXPECT_EQ(Prefs::Get().trouble(), Prefs::Trouble::kNotAFile);
    Save(6);
    EXPECT_FALSE(Prefs::Get().Save());
    Quit();
    // Looks at the link itself, not at what it points to; the dangling link would otherwise count
    // as absent.
    EXPECT_TRUE(fs::exists(fs::symlink_status(folder / place)));
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(folder / place)));
    EXPECT_FALSE(fs::exists(folder / "gone"));
  }
}

// SQLite gives the log and its index the permissions of the store, so a store that was made read-only for a
// while leaves read-only companions behind.
TEST_F(DamagedSaveTest, AReadOnlyStoreIsNoDamageAndSavesOnceItCanBeWrittenAgain) {
  Prepare(5);
  // Emptied so that the child creates the store itself. Only a file's owner may change its
  // permissions, and the child does that below.
  for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry);
  // Giving the folder away takes root's rights, as does the change of user in the child.
  ASSERT_EQ(chown(folder.path().c_str(), kNobody, kNobody), 0);
  const pid_t child = Fork(
      [this] {
        Save(5);
        Quit();
        fs::permissions(folder / "prefs.db", fs::perms(0444));
        Relaunch();
        // Known at launch, before a save is tried, so the player can be told before making
        // progress.
        EXPECT_EQ(Prefs::Get().trouble(), Prefs::Trouble::kNotWritable) << "told at launch";
        EXPECT_EQ(loaded(), State(5));
        Save(6);
        Quit();
        ASSERT_TRUE(fs::exists(folder / "prefs.db-wal"));
        EXPECT_EQ(fs::status(folder / "prefs.db-wal").permissions(), fs::perms(0444));

        // Only the store is made writable again. Its log is still read-only, and the launch has to
        // get past that without taking it for damage.
        fs::permissions(folder / "prefs.db", fs::perms(0644));
        Relaunch();
        EXPECT_FALSE(Prefs::Get().savesFailing());
        Save(7);
        EXPECT_FALSE(Prefs::Get().savesFailing());
        Relaunch();
        EXPECT_EQ(complaints, "");
        EXPECT_EQ(loaded(), State(7));
        EXPECT_FALSE(fs::exists(folder / "prefs.db.damaged-1"));
      },
      kNobody);
  EXPECT_EQ(Wait(child), 0);
}

TEST_F(DamagedSaveTest, AProgramBesideTheGameReadsTheSaveAndNeverWritesIt) {
  Prepare(5);
  for (const std::string& store : {folder.Read("prefs.db"), std::string("rubbish")}) {
    folder.Write("prefs.db", store);
    // Launched by hand to turn writing off, which the usual relaunch does not offer here.
    engine.emplace(EngineOptions{.dataFolder = folder.path(), .headless = true, .writesPrefs = false});
    EXPECT_EQ(loaded().energy, store == "rubbish" ? 0 : 5);
    Save(6);
    Quit();
    // Compared after Quit, because closing a store can write as well. Even rubbish is left in
    // place, neither copied nor replaced.
    EXPECT_EQ(folder.Read("prefs.db"), store);
    EXPECT_FALSE(fs::exists(folder / "prefs.db.damaged-1"));
  }
}

TEST_F(DamagedSaveTest, AReadOnlyFolderIsStillReadAndLeftWhole) {
  Prepare(5);
  fs::permissions(folder / "prefs.db", fs::perms(0444));
  fs::permissions(folder.path(), fs::perms(0555));
  const pid_t child = Fork([this] {
    if (getuid() == 0 && setuid(kNobody) != 0) return;  // Permissions do not bind root.
    EXPECT_EQ(loaded(), State(5));
    Save(6);
    EXPECT_TRUE(Prefs::Get().savesFailing());
    EXPECT_THAT(complaints, StartsWith((folder / "prefs.db").string() + " cannot be written"));
    // The failed launch check and the failed save together give one line, not one each.
    EXPECT_EQ(std::ranges::count(complaints, '\n'), 1) << complaints;
  });
  EXPECT_EQ(Wait(child), 0);
  // Rights are given back so that the parent can relaunch on the folder, where the refused save
  // must not have changed state 5.
  fs::permissions(folder.path(), fs::perms::owner_all);
  fs::permissions(folder / "prefs.db", fs::perms::owner_all);
  Relaunch();
  EXPECT_EQ(loaded(), State(5));
}

}  // namespace
}  // namespace df
