/*
 * Compares what Prefs holds in memory with what is on disk, by opening a second Prefs on the same
 * file or by quitting and relaunching the engine.
 */
#include "engine/prefs/Prefs.h"
#include "support/BareEngineTest.h"

namespace df {
namespace {

using PrefsTest = BareEngineTest;

TEST_F(PrefsTest, ChangesReachTheDiskTogetherAtASave) {
  // The length is given because a plain literal would end at the zero byte: 24 characters, the
  // zero and 6 bytes of Korean text.
  const std::string odd("'); DROP TABLE prefs; --\0삐빅", 31);
  Prefs& prefs = Prefs::Get();
  prefs.SetInt("stale", 1);
  ASSERT_TRUE(prefs.Save());
  prefs.DeleteAll();
  prefs.SetInt("stage", -3);
  prefs.SetString(odd, odd);
  EXPECT_TRUE(Prefs(folder / "prefs.db").HasKey("stale"));

  ASSERT_TRUE(prefs.Save());
  const Prefs stored(folder / "prefs.db");
  EXPECT_FALSE(stored.HasKey("stale"));
  EXPECT_EQ(stored.GetInt("stage"), -3);
  EXPECT_EQ(stored.GetString(odd), odd);
  // The key holds a string, so reading it as a number gives the default.
  EXPECT_EQ(stored.GetInt(odd, 7), 7);
}

TEST_F(PrefsTest, QuittingSavesAndAnEarlierCopyIsNeverReplaced) {
  for (const char* rubbish : {"first rubbish", "second rubbish"}) {
    // Quitting saves, so it has to come before the rubbish is written.
    Quit();
    folder.Write("prefs.db", rubbish);
    Relaunch();
    Prefs::Get().SetInt("stage", 4);
  }
  // No Save was called for the 4, so relaunching has to write it out first.
  Relaunch();
  EXPECT_EQ(Prefs::Get().GetInt("stage"), 4);
  EXPECT_EQ(folder.Read("prefs.db.damaged-1"), "first rubbish");
  EXPECT_EQ(folder.Read("prefs.db.damaged-2"), "second rubbish");
}

}  // namespace
}  // namespace df
