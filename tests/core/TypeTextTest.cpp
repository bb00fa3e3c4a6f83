/*
 * Records what a label shows frame by frame while a text is typed onto it, and compares that with
 * a written film. Start types at 0.05 seconds a character, which is three frames, and adds a name
 * to completed when the typing ends. The remaining tests cover replacing, skipping and finishing a
 * text, where it matters which callbacks run.
 */
#include <gtest/gtest.h>

#include "core/text/TypeTextComponent.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace df {
namespace {

using namespace TypeTextComponentUtility;

class TypeTextTest : public testing::Test, public Object {
 protected:
  void Start(std::string_view text, std::string name = "done") {
    TypeText(label, text, "", 0.05f, Owned([this, name = std::move(name)] { completed += name; }));
  }

  /// Each text that the label shows, with the frame in which it appears.
  std::string Film(std::string_view text) {
    completed.clear();
    Start(text);
    std::string film, shown;
    // The label is looked at before the first step, so frame 0 is what the call itself shows. The
    // limit of 200 frames ends a typing that never completes, and its film then lacks the final
    // name.
    for (int frame = 0; frame < 200; ++frame, harness.Step()) {
      // exchange stores the present text and returns the one before, so only frames that change
      // the label are written.
      if (std::exchange(shown, label.text) != label.text) film += fmt::format("{}:{} ", frame, shown);
      if (!completed.empty()) return film + fmt::format("{}:{}", frame, completed);
    }
    return film;
  }

  Harness harness;
  Text& label = harness.Spawn(R"(<Node name="Line"><Text/></Node>)").Require<Text>();
  std::string completed;
};

TEST_F(TypeTextTest, OnlyCharactersCostTimeAndTagsStayBalanced) {
  // An open tag is closed at once in what is shown. A speed applies to the waits after it: b waits
  // 0.5 seconds, 30 frames, so c comes at 33, and an unreadable speed goes back to the usual three
  // frames. Unknown brackets are shown without costing time, and an unfinished speed tag is
  // dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"가나", "0:가 3:가나 6:done"},
      {"<b>ab</b>c", "0:<b>a</b> 3:<b>ab</b> 6:<b>ab</b>c 9:done"},
      {"<color=#f80><size=9>a</size></color>", "0:<color=#f80><size=9>a</size></color> 3:done"},
      {"a[speed=0.5]b[speed=x]c", "0:a 3:ab 33:abc 36:done"},
      {"</i>a[Attack]", "0:</i>a 3:</i>a[Attack] 3:done"},
      {"a[speed=1", "0:a 3:done"},
  };
  for (const auto& [text, film] : cases) EXPECT_EQ(Film(text), film);
}

// A line with its translation beneath is typed on both lines at once: the longer by a character a beat and
// the shorter in proportion, so that both end together, in the time of the longer alone.
TEST_F(TypeTextTest, LinesTypedTogetherAdvanceOnEveryBeatAndEndTogether) {
  // In the first case the shorter line has 2 characters for 4 beats, rounded up: 1, 1, 2, 2.
  label.node().GetOrAdd<TypeTextComponent>().linesTogether = true;
  const std::pair<const char*, const char*> cases[] = {
      {"가나\nabcd", "0:가\na 3:가\nab 6:가나\nabc 9:가나\nabcd 12:done"},
      {"가\n<size=20>ab</size>", "0:가\n<size=20>a</size> 3:가\n<size=20>ab</size> 6:done"},
      {"ab", "0:a 3:ab 6:done"},
  };
  for (const auto& [text, film] : cases) EXPECT_EQ(Film(text), film);
}

TEST_F(TypeTextTest, SkipShowsTheWholeTextAndOnlyItsOwnCallbackRuns) {
  Start("abc", "first");
  // Replaces the first text, whose callback must then never run.
  Start("x[speed=9]yz", "second");
  EXPECT_TRUE(IsSkippable(label));
  SkipTypeText(label);
  EXPECT_FALSE(IsSkippable(label));
  // After the skip, more time must neither change the text nor run the callback again.
  harness.Run(1);
  EXPECT_EQ(label.text, "xyz");
  EXPECT_EQ(completed, "second");
}

TEST_F(TypeTextTest, NothingToTypeCompletesAtOnceAndMayStartTheNextText) {
  Start("abc", "first");
  // Tags alone hold no characters, so the callback runs inside the call and there is nothing left
  // to skip.
  Start("<b></b>", "empty");
  EXPECT_FALSE(IsSkippable(label));
  EXPECT_EQ(completed, "empty");

  // The callback starts a new text while the empty one is finishing, and that finish must not stop
  // the new typing.
  TypeText(label, "", "", 0, Owned([this] { Start("next"); }));
  EXPECT_TRUE(IsSkippable(label));
  harness.Run(1);
  EXPECT_EQ(completed, "emptydone");
}

TEST_F(TypeTextTest, HiddenLabelIsLeftAlone) {
  label.text = "old";
  label.node().SetActive(false);
  // On an inactive label the call does nothing at all: neither the text nor the callback comes.
  Start("new");
  harness.Run(1);
  EXPECT_EQ(label.text, "old");
  EXPECT_EQ(completed, "");
}

}  // namespace
}  // namespace df
