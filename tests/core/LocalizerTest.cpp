/*
 * Exercises key lookup, reverse lookup and label refresh against a small string file made up for
 * the tests. The fixture puts that file in place and loads it in Korean through the shared
 * Localizer instance, and each test changes locale from there.
 */
#include "core/text/Localizer.h"

#include <gtest/gtest.h>

#include "core/text/LocalizedText.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace df {
namespace {

using Locale = Localizer::Locale;
using LocalizerUtility::L;

class LocalizerTest : public testing::Test {
 protected:
  LocalizerTest() {
    // The file must be added before Initialize, which reads it. Its entries cover a key used
    // twice, a gap in the key numbers, a missing English text and two Korean texts.
    harness.AddFile("Data/Strings.xml", R"(<Any><Group>
      <String Key="yes" Key2="ok" Key4="lost"><KR>예</KR><EN_US>Yes</EN_US></String></Group>
      <String Key="ok" Key2="lines"><KR>하나\n둘</KR></String>
      <String Key="again"><KR>또</KR><KR>다시</KR></String></Any>)");
    Localizer::Instance().Initialize(Locale::KR);
  }

  Harness harness;
};

TEST_F(LocalizerTest, LooksUpKeysAndTexts) {
  // Both the first and the second entry claim "ok"; the first one wins.
  EXPECT_EQ(L("ok"), "예");
  EXPECT_EQ(L("lines"), "하나\n둘");
  // Key4 follows a gap, since there is no Key3, so it is not taken up. An unknown key is returned
  // as its own text.
  EXPECT_EQ(L("lost"), "lost");

  Localizer& localizer = Localizer::Instance();
  localizer.ChangeLocale(Locale::EN_US);
  // A known key without a text in this language gives an empty text, not the key.
  EXPECT_EQ(L("lines"), "");
  EXPECT_EQ(localizer.FindKeyByText("Yes"), "yes");
  // The reverse lookup finds Korean texts even while the locale is English, and gives the entry's
  // first key.
  EXPECT_EQ(localizer.FindKeyByText("예"), "yes");
  EXPECT_EQ(localizer.FindKeyByText("No"), "");
  EXPECT_EQ(localizer.FindKeyByText("다시"), "again");
}

TEST_F(LocalizerTest, LabelsFollowTheLocaleNowOrWhenNextShown) {
  Node& root = harness.Spawn(R"(<Node name="Root">
    <Node name="Shown" template="LocalizedLabel"><LocalizedText key="yes"/></Node>
    <Node name="Hidden" template="LocalizedLabel"><LocalizedText key="yes"/></Node></Node>)");
  harness.Find("Hidden").SetActive(false);
  Localizer::Instance().SetCanvasRoot(&root);
  Localizer::Instance().ChangeLocale(Locale::EN_US);
  EXPECT_EQ(harness.Find<Text>("Shown").text, "Yes");
  // An inactive label is skipped by the change and catches up when it is activated.
  EXPECT_EQ(harness.Find<Text>("Hidden").text, "예");
  harness.Find("Hidden").SetActive(true);
  EXPECT_EQ(harness.Find<Text>("Hidden").text, "Yes");
}

TEST_F(LocalizerTest, BrokenFileKeepsTheLocaleAndShowsKeys) {
  harness.AddFile("Data/Strings.xml", "<Strings><String>");
  Localizer::Instance().ChangeLocale(Locale::EN_US);
  harness.TakeErrors();
  // The failed load leaves the locale as it was, but the earlier texts are gone, so lookups fall
  // back to the key.
  EXPECT_EQ(Localizer::Instance().currentLocale, Locale::KR);
  EXPECT_EQ(L("yes"), "yes");
}

}  // namespace
}  // namespace df
