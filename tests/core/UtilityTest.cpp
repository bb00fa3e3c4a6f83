/*
 * Checks free helper functions for parsing, encoding, formatting, angles, random draws, node
 * search and XML records against fixed expected results. Tests of plain functions call them
 * directly, while those that need content files, nodes, random numbers, a log or passing time
 * first build a Harness and act through it. Tables of input and expected output carry many of the
 * cases, with the input streamed into the message so that a failing row can be told apart. Each
 * test builds its own Harness where it needs one.
 */
#include "core/Utility.h"

#include <gmock/gmock.h>

#include <numeric>

#include "core/Colors.h"
#include "core/Constants.h"
#include "core/utility/Clock.h"
#include "core/utility/ColorCodes.h"
#include "core/utility/DataCopies.h"
#include "core/utility/Encoding.h"
#include "core/utility/Resources.h"
#include "core/utility/XmlReaders.h"
#include "support/Harness.h"

namespace df {
namespace {

using namespace Utility;
using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(UtilityTest, ParsesNumbersAndNames) {
  EXPECT_EQ(TryParseInt(" +12\n"), 12);
  // 2147483648 is one more than a 32-bit int can hold, so overflow has to be refused like bad
  // syntax and must not wrap to a negative number.
  for (const char* bad : {"", "12a", "1.0", "+-1", "1,000", "2147483648"})
    EXPECT_FALSE(TryParseInt(bad)) << bad;
  // Floats accept commas as thousands separators although integers refuse them. A comma after the
  // point, as in 1.2,3, is still an error, and 1e99 fails because it lies beyond the range of a
  // float.
  EXPECT_EQ(TryParseFloat("1,234.5"), 1234.5f);
  EXPECT_EQ(TryParseFloat("1e3"), 1000);
  for (const char* bad : {"", "nan", "inf", "1.2,3", "1e99"}) EXPECT_FALSE(TryParseFloat(bad)) << bad;
  EXPECT_EQ(TryParseBool(" TRUE "), true);
  EXPECT_FALSE(TryParseBool("1"));

  enum class Side { None, Left, Right, Both };
  // Names are trimmed but keep their case, so "left" gives the fallback. Numbers count as values,
  // and a comma list is combined bit by bit: Left is 1 and Right is 2, which makes 3, Both.
  const std::pair<const char*, Side> names[] = {{" Left ", Side::Left},
                                                {"left", Side::None},
                                                {"2", Side::Right},
                                                {"Left, Right", Side::Both},
                                                {"", Side::None}};
  for (const auto& [text, side] : names) EXPECT_EQ(ToEnum(text, Side::None), side) << text;
}

TEST(UtilityTest, XmlReadersFallBackOnlyForWhatIsMissing) {
  pugi::xml_document document;
  document.load_string(
      "<Row On='False' Bit='1'><Hp> 12 </Hp><Empty/><Deep>a<Hp>7</Hp><Atk>3</Atk></Deep></Row>");
  const auto row = document.first_child();
  EXPECT_EQ(GetChildInt(row, "Hp", 5), 12);
  // The only Atk sits inside Deep, so getting the fallback shows that a single lookup stops at
  // direct children.
  EXPECT_EQ(GetChildInt(row, "Atk", 5), 5);
  // An element that is present but empty counts as an empty text, not as missing.
  EXPECT_EQ(GetChildText(row, "Empty", "fallback"), "");
  EXPECT_EQ(GetChildText(row, "Deep", ""), "a73");
  // Unlike the single lookups, the list also gathers nested elements, and it leaves the spaces
  // around 12 in place.
  EXPECT_THAT(GetChildTextList(row, "Hp", {}), ElementsAre(" 12 ", "7"));
  EXPECT_FALSE(GetAttributeBool(row, "On", true));
  // The fallback covers absence alone. A value that is present but malformed throws, so a mistake
  // in the content cannot pass as a default.
  EXPECT_THROW(GetChildFloat(row, "Empty", 1), Error);
  EXPECT_THROW(GetAttributeBool(row, "Bit", true), Error);
}

TEST(UtilityTest, DigestsAndBase64MatchThePublishedVectors) {
  EXPECT_EQ(MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(MD5("a"), "0cc175b9c0f1b6a831c399e269772661");
  EXPECT_EQ(MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(SHA256Hash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // A character outside ASCII is hashed as one question mark, however many bytes it takes in
  // UTF-8.
  EXPECT_EQ(SHA256Hash("반x"), SHA256Hash("?x"));
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(EncodeBase64(plain), encoded);
    EXPECT_EQ(DecodeBase64(encoded), plain);
  }
  for (const char* bad : {"Zg=", "Z===", "Z=g=", "Zm9*"}) EXPECT_THROW(DecodeBase64(bad), Error) << bad;
  // Bits are packed from the highest down: the first eight make 0x81 and the ninth starts a new
  // byte as 0x80. The tenth lies past the count of 9; were it read, the second byte would be 0xC0.
  EXPECT_THAT(ToByteArray({1, 0, 0, 0, 0, 0, 0, 1, 1, 1}, 9), ElementsAre(0x81, 0x80));
  EXPECT_THAT(ToByteArray({}, 0), ElementsAre(0));
}

TEST(UtilityTest, FormatsForDisplay) {
  Harness game;
  game.AddFile("Data/Strings.xml", "<Strings/>");
  const std::string alter[] = {"#"};
  // Several rows pin down rounding and limits. Colour channels are cut, not rounded: 0.999 * 255
  // is 254.7 and gives FE. Seconds are cut too, so 125.9 is 02:05. Roman numerals for 0 and 11 are
  // empty, which leaves IX alone. The date is in milliseconds and falls on a leap day.
  const std::pair<std::string, const char*> cases[] = {
      {ToMoneyNum(1234567), "1,234,567"},
      {ToMoneyNum(-123), "-123"},
      {ToMoneyNum(-1000), "-1,000"},
      {ToRoman(9) + ToRoman(0) + ToRoman(11), "IX"},
      {ToHex(Colors::textHighlight), "#FF8C00"},
      {ToHex({0.999f, 0, 0, 0.5f}), "#FE0000"},
      {ToSimpleTime(125.9f), "02:05"},
      {MakeStarString(2, 3), "★★☆"},
      {RemoveExtension("Data/Units.xml"), "Data/Units"},
      {ReplaceLanguage(1, "반 is 7!", alter), "# ## 7!"},
      {MakeDateString(951782400000), "2000-02-29"},
      {ToPrettyFormat(49h), "2DayBefore"},
      {ToPrettyFormat(61min), "1Hour 1MinuteBefore"},
      {ToPrettyFormat(59s), "Now"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
  EXPECT_EQ(ToColor(ColorFrom(0x80ff0000)), 0x80ff0000);
}

TEST(UtilityTest, AnglesTurnLeftFacingArtTowardsItsGoal) {
  // 540 is 180 plus a full turn, the half turn that makes left-facing art look right. The exact
  // number is compared, so an equivalent angle such as -180 would fail here.
  EXPECT_FLOAT_EQ(GetArrowAngle({0, 0}, {1, 0}), 540);
  EXPECT_FLOAT_EQ(GetArrowAngle({0, 0}, {-1, 1}), -45);
  EXPECT_FLOAT_EQ(GetArrowAngle({3, 3}, {3, 3}), 0);
  EXPECT_FLOAT_EQ(GetAngle({1, 0}), -180);
  // Angles snap to steps of 22.5 degrees. Both inputs lie exactly halfway, and ties go to the even
  // step: 0.5 steps becomes 0, while 1.5 steps becomes 2, which is 45.
  EXPECT_FLOAT_EQ(AdjustMoveAngle(11.25f), 0);
  EXPECT_FLOAT_EQ(AdjustMoveAngle(33.75f), 45);
  // The index counts sixteenths of a turn and is cut down: -10 becomes 350, and 350 / 22.5 is
  // 15.6, hence 15.
  EXPECT_EQ(GetMoveAngleIndex(-10), 15);
}

TEST(UtilityTest, WeightedDrawsFollowTheirWeights) {
  const Harness game;
  std::map<int, int> drawn;
  // The weights add up to 100 but the total given is 200, so half of the draws hit nothing and
  // return -1. Of 4000 draws, 25/200 gives 500 and 75/200 gives 1500.
  for (int i = 0; i < 4000; ++i) ++drawn[GetWeightedRandom({0, 25, 75}, 200)];
  EXPECT_EQ(drawn[0], 0);
  EXPECT_NEAR(drawn[1], 500, 100);
  EXPECT_NEAR(drawn[2], 1500, 150);
  EXPECT_NEAR(drawn[-1], 2000, 150);
  EXPECT_EQ(GetWeightedRandom({0, 0}), -1);
  EXPECT_THROW(Pick(std::vector<int>()), Error);
}

TEST(UtilityTest, ShuffleIsFairForLongLists) {
  const Harness game;
  std::array<int, 4> lastEndedInQuarter{};
  for (int round = 0; round < 400; ++round) {
    std::vector<int> list(1000);
    std::iota(list.begin(), list.end(), 0);
    Shuffle(list);
    // Follows the value that starts last. A fair shuffle leaves it in each quarter about 100 times
    // out of 400; one that moves values only a little would crowd the last quarter. Were the value
    // lost, the index would be 4 and at() would throw.
    ++lastEndedInQuarter.at((std::ranges::find(list, 999) - list.begin()) / 250);
  }
  for (const int count : lastEndedInQuarter) EXPECT_NEAR(count, 100, 35);
}

TEST(UtilityTest, SearchesGoDepthFirstThroughInactiveNodes) {
  Harness game;
  Node& root = game.Spawn(R"(<Node name="Root">
    <Node name="Box" active="false"><Node name="item"/><Node name="Box"/></Node><Node name="Item"/></Node>)");
  // The nested item is met before the later sibling Item, although its parent is inactive and its
  // case differs from the name asked for.
  EXPECT_EQ(Search(root, "ITEM"), root.Find("Box/item"));
  EXPECT_EQ(Search(root, "root"), &root);
  // The search does not look for further matches below a match, so the Box inside the Box is left
  // out.
  EXPECT_THAT(SearchAll(root, "Box"), ElementsAre(&root.child(0)));
  EXPECT_EQ(SearchWithParentName(root, "Box", "box"), root.Find("Box/Box"));
  // The limit counts the node itself as well, so a direct child needs 2 to reach its parent.
  EXPECT_TRUE(IsChildOf(*root.Find("item"), root.child(0), 2));
  EXPECT_FALSE(IsChildOf(*root.Find("item"), root.child(0), 1));
}

TEST(UtilityTest, DiagnosticsNeedTheDevelopmentSwitch) {
  const Harness game;
  LogWarning("quiet");
  Constants::DEVELOPMENT_MODE = true;
  LogWarning("loud");
  EXPECT_THAT(game.log(), ElementsAre("loud"));
}

TEST(UtilityTest, OneShotDelayRunsAtOnceOrLaterUnlessKilled) {
  Harness game;
  int calls = 0;
  const Action count = Unowned([&] { ++calls; });
  // A delay of zero calls the action before WorkTimer returns, without a frame passing. Of the two
  // later timers one is killed, so the count ends at 2.
  Utility::WorkTimer(0, count);
  EXPECT_EQ(calls, 1);
  Utility::WorkTimer(0.5f, count);
  Utility::WorkTimer(0.5f, count).Kill();
  game.Run(1);
  EXPECT_EQ(calls, 2);
}

struct Note {
  std::string text;
  std::vector<float> marks;
  std::map<std::string, Color> tints;

  bool operator==(const Note&) const = default;
  // One list of fields serves writing, reading and cloning. The fields are handed over by
  // reference so that reading can fill them, which is why the method is not const.
  void Describe(Fields& fields) {
    fields("text", text);
    fields("marks", marks);
    fields("tints", tints);
  }
};

TEST(UtilityTest, DescribedRecordsSurviveXmlAndCloning) {
  // The text holds characters that XML must escape, and 0.1 has no exact binary form; since
  // equality is exact, the written number needs enough digits to read back as the same float.
  const Note note{"a, <b> & 반", {0.1f, -2}, {{"key", Colors::orange}}};
  EXPECT_EQ(XmlDeserializeFromString<Note>(XmlSerializeToString(note)), note);
  EXPECT_EQ(Clone(note), note);
  EXPECT_THROW(XmlDeserializeFromString<Note>("<Object><other/></Object>"), ContentError);
}

TEST(UtilityTest, LoadResourceDropsByteOrderMarksAndStaysInsideTheContent) {
  Harness game;
  game.AddFile("Data/Words.txt", "\uFEFFword");
  // The lookup ignores the extension: a request for .any finds the .txt file.
  EXPECT_EQ(LoadResource<std::string>("Data/Words.any"), "word");
  EXPECT_FALSE(LoadResource<std::string>("../CMakeCache.txt"));
  EXPECT_TRUE(game.Logged("../CMakeCache"));
}

}  // namespace
}  // namespace df
