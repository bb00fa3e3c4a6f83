/*
 * Checks how an SQLite store is moved out of the way and how a folder is locked, using real files,
 * processes and mounts. The store tests first leave a database as a killed process does, then
 * judge the outcome by which names exist on disk and by reading the record back. A move has to
 * take the main file and both companions, or leave all three where they were.
 */
#include "engine/prefs/StoreFiles.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/prefs/FolderLock.h"
#include "support/ScratchFolder.h"

namespace df {
namespace {

namespace fs = std::filesystem;
using StoreFiles::WithSuffix;

class StoreFilesTest : public testing::Test {
 protected:
  /// Leaves a store as a killed program leaves it: a record that is only in the log, and the log's index.
  void LeaveAsKilled() const {
    const pid_t child = fork();
    if (child == 0) {
      SQLite::Database store(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      store.exec(
          "PRAGMA journal_mode = WAL; CREATE TABLE records(name TEXT); INSERT INTO records VALUES('kept')");
      // _exit runs no destructors, so the database is never closed. A normal close would fold the
      // log into the main file and delete it, leaving no companions to move.
      _exit(0);
    }
    waitpid(child, nullptr, 0);
  }

  static std::string Names(const fs::path& store) {
    return SQLite::Database(store.string()).execAndGet("SELECT group_concat(name) FROM records").getString();
  }

  bool Exist(const fs::path& store) const {
    return std::ranges::all_of(std::initializer_list<const char*>{"", "-wal", "-shm"},
                               [&](const char* suffix) { return fs::exists(WithSuffix(store, suffix)); });
  }
  // Not the opposite of Exist: with one or two of the three files present both return false, so a
  // half-finished move fails either check.
  bool NoneExist(const fs::path& store) const {
    return std::ranges::none_of(std::initializer_list<const char*>{"", "-wal", "-shm"},
                                [&](const char* suffix) { return fs::exists(WithSuffix(store, suffix)); });
  }

  ScratchFolder folder;
  const fs::path file = folder / "ranking.db";
  const fs::path copy = folder / "ranking.db.damaged-1";
};

TEST_F(StoreFilesTest, AStoreGoesAsideWithItsLogAndTheLogsIndex) {
  LeaveAsKilled();
  ASSERT_TRUE(Exist(file));
  EXPECT_EQ(StoreFiles::SetAsideStore(file), copy);
  EXPECT_TRUE(NoneExist(file));
  EXPECT_TRUE(Exist(copy));
  // SQLite looks for the log under the main file's name plus "-wal", so the record is readable
  // only if both were renamed alike.
  EXPECT_EQ(Names(copy), "kept");
}

TEST_F(StoreFilesTest, AStoreOpenElsewhereStaysInPlace) {
  LeaveAsKilled();
  {
    SQLite::Database open(file.string());
    // SQLite takes its locks when a statement first runs, so the query is what makes this
    // connection hold the store.
    EXPECT_EQ(open.execAndGet("SELECT count(*) FROM records").getInt(), 1);
    EXPECT_EQ(StoreFiles::SetAsideStore(file), std::nullopt);
    EXPECT_TRUE(Exist(file));
    EXPECT_TRUE(NoneExist(copy));
  }
  EXPECT_EQ(StoreFiles::SetAsideStore(file), copy);
}

// A name that is a mount point cannot be renamed, which makes the log's move fail for real.
TEST_F(StoreFilesTest, AStoreWhoseLogCannotBeMovedStaysWholeInPlace) {
  LeaveAsKilled();
  const fs::path log = WithSuffix(file, "-wal");
  folder.Write("stand-in", "");
  if (mount((folder / "stand-in").c_str(), log.c_str(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "pinning the log takes the right to mount";
  EXPECT_THROW(StoreFiles::SetAsideStore(file), fs::filesystem_error);
  umount2(log.c_str(), MNT_DETACH);
  EXPECT_TRUE(Exist(file));
  EXPECT_TRUE(NoneExist(copy));
  EXPECT_EQ(Names(file), "kept");
}

TEST_F(StoreFilesTest, ACopyIsNamedSoThatNoneOfItsCompanionsIsTaken) {
  // Only the log's name is taken, yet number 1 is skipped, because a store moved there would be
  // paired with a foreign log.
  folder.Write("ranking.db.damaged-1-wal", "an older log");
  EXPECT_EQ(StoreFiles::DamagedName(file), folder / "ranking.db.damaged-2");
}

TEST(FolderLockTest, OneHolderAtATimeAndAKilledOneHoldsNothing) {
  ScratchFolder folder;
  {
    const FolderLock first(folder.path());
    EXPECT_FALSE(first.heldElsewhere());
    EXPECT_TRUE(FolderLock(folder.path()).heldElsewhere());
  }
  EXPECT_FALSE(FolderLock(folder.path()).heldElsewhere());

  int locked[2];
  ASSERT_EQ(pipe(locked), 0);
  const pid_t child = fork();
  if (child == 0) {
    const FolderLock held(folder.path());
    close(locked[1]);
    pause();
  }
  // The read below returns 0 only when no write end is left open. The child closes its own after
  // locking, so this one must go too or the read would block.
  close(locked[1]);
  char nothing;
  ASSERT_EQ(read(locked[0], &nothing, 1), 0);
  close(locked[0]);
  EXPECT_TRUE(FolderLock(folder.path()).heldElsewhere());
  // SIGKILL lets no destructor run, so the lock has to end with the process itself.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(FolderLock(folder.path()).heldElsewhere());
}

TEST(FolderLockTest, AMissingFolderIsMadeAndOneThatCannotBeOpenedIsToldApart) {
  ScratchFolder folder;
  const FolderLock made(folder / "deepfloor");
  EXPECT_TRUE(fs::is_directory(folder / "deepfloor"));
  EXPECT_FALSE(made.heldElsewhere() || made.unusable());

  // Nothing can lock a folder that a link leads to but that is not there, so two copies would share it.
  fs::create_symlink(folder / "gone", folder / "linked");
  const FolderLock dangling(folder / "linked");
  EXPECT_TRUE(dangling.unusable());
  EXPECT_FALSE(dangling.heldElsewhere());
}

}  // namespace
}  // namespace df
