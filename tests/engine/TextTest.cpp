/*
 * Checks text from markup to pixels: parsing tags, breaking lines, fitting a box, placing glyphs
 * and drawing them. Most tests call the layout directly and compare it as a string or by its
 * measured sizes, so they depend on no fixed glyph widths. The later ones spawn a label on a
 * canvas and look at its live layout or at captured frames, including after the glyph cache has
 * been filled.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/text/GlyphCache.h"
#include "engine/text/Utf8.h"
#include "support/Harness.h"

namespace df {
namespace {

/// What a layout shows, with "|" between its lines.
std::string Shown(const TextLayout& layout) {
  std::u32string shown;
  for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
    // A line is recognised by a change of height between neighbouring glyphs, so an empty line
    // leaves no mark: "a\n\nb" would give "a|b". That is why blank lines are checked through
    // lineCount instead.
    if (i > 0 && layout.glyphs[i].pen.y != layout.glyphs[i - 1].pen.y) shown += U'|';
    shown += layout.glyphs[i].glyph.character;
  }
  return FromCodePoints(shown);
}

class TextTest : public testing::Test {
 protected:
  static TextLayout Set(std::string_view text, const TextStyle& style = {}, Vec2 box = {}) {
    return TextLayout::Of(text, style, box);
  }
  static float WidthOf(std::string_view text) { return Set(text).size.x; }

  Text& SpawnLabel(std::string_view fields) {
    // The black picture behind the label gives captures a dark ground, so bright pixels come from
    // the text.
    harness.Spawn(fmt::format(R"(<Node name="Screen"><Canvas/>
      <Node name="Back"><UiRect anchor="stretch"/><Image color="#000"/></Node>
      <Node name="Label"><UiRect size="300 100"/><Text {}/></Node></Node>)",
                              fields));
    harness.Step();
    return harness.Find<Text>("Label");
  }

  Harness harness;
};

TEST_F(TextTest, OddInputShowsSomethingSensible) {
  const std::pair<const char*, const char*> cases[] = {
      {"<b>a<i>b</b>c", "abc"},
      {"a</color></b>b", "ab"},
      {"1 < 2 > 0 <u>", "1 < 2 > 0 <u>"},
      {"<size=big>a<color=#12>b<color=#ggg>", "<size=big>a<color=#12>b<color=#ggg>"},
      {"<></><b", "<></><b"},
      {"a\r\nb\tc", "a|b c"},
      {"a\xff\xea\xb0z", "a□□□z"},
      {"★☆ é 똠쀍 😀", "★☆ é 똠쀍 □"},
  };
  // Unknown or malformed tags stay as text, while stray closing tags of known kinds vanish. Each
  // undecodable byte gets a box of its own, so the stray byte and the two bytes of a cut-off
  // character make three.
  for (const auto& [text, shown] : cases) EXPECT_EQ(Shown(Set(text)), shown);
  EXPECT_EQ(Shown(Set("<b>a</b>", {.richText = false})), "<b>a</b>");
  EXPECT_TRUE(Fonts::HasGlyph(U'쀍'));
  EXPECT_FALSE(Fonts::HasGlyph(U'😀'));
}

TEST_F(TextTest, TagsNestAndEndInAnyOrder) {
  // A closing tag ends the latest open tag of its own kind, whatever was opened since. After the
  // first </color>, "c" is red again but still 40 high; "d" has lost colour and size but is still
  // bold, and "e" is plain.
  const auto glyphs = Set("<color=#f00>a<size=40><color=#00ff0080>b</color><b>c</color></size>d</b>e").glyphs;
  ASSERT_EQ(glyphs.size(), 5u);
  EXPECT_EQ(glyphs[0].color, (Color{1, 0, 0}));
  EXPECT_EQ(glyphs[1].color, Color::FromBytes(0, 255, 0, 128));
  EXPECT_EQ(glyphs[2].color, glyphs[0].color);
  EXPECT_FALSE(glyphs[3].color);
  EXPECT_EQ(glyphs[2].size, 40);
  EXPECT_EQ(glyphs[3].size, 24);
  EXPECT_EQ(glyphs[3].glyph.face, glyphs[2].glyph.face);
  EXPECT_NE(glyphs[3].glyph.face, glyphs[4].glyph.face);
}

TEST_F(TextTest, WrapsBetweenWordsAndSplitsOnlyWhatCannotFit) {
  // The box has room for part of the last word, but a word that fits on a line of its own moves
  // down whole. The space before it stays on the upper line.
  EXPECT_EQ(Shown(Set("지하 연구소로 내려간다", {}, {WidthOf("지하 연구소로 내려"), 0})),
            "지하 연구소로 |내려간다");
  EXPECT_EQ(Shown(Set("ab ab", {}, {WidthOf("ab ab"), 0})), "ab ab");
  EXPECT_EQ(Shown(Set("aaaaa", {}, {WidthOf("aa"), 0})), "aa|aa|a");
  EXPECT_EQ(Shown(Set("abc", {}, {1, 0})), "a|b|c");
  EXPECT_EQ(Set("a\n\nb").lineCount, 3);
  // Spacing applies between lines and not after the last: two heights for the first line plus one
  // for the second make three.
  EXPECT_FLOAT_EQ(Set("a\nb", {.lineSpacing = 2}).size.y, 3 * Set("a").size.y);
}

TEST_F(TextTest, TooMuchTextShrinksOrIsCut) {
  const Vec2 box(WidthOf("one two") + 30, 30);
  EXPECT_EQ(Shown(Set("one two three four", {.overflow = Overflow::Ellipsis}, box)), "one two...");

  const TextLayout cut = Set("onetwothreefour", {.wrap = false, .overflow = Overflow::Ellipsis}, box);
  EXPECT_TRUE(Shown(cut).ends_with("..."));
  EXPECT_LE(cut.size.x, box.x);

  const TextLayout shrunk = Set("one two three", {.wrap = false, .minSize = 8}, box);
  EXPECT_LE(shrunk.size.x, box.x + 0.1f);
  // The lower bound shows that the text shrinks only as far as it must.
  EXPECT_GT(shrunk.size.x, box.x - 3);
  EXPECT_FLOAT_EQ(Set("one two three four five", {.wrap = false, .minSize = 20}, box).glyphs[0].size, 20);
}

TEST_F(TextTest, LayoutFollowsTheFieldsAndTheRectangle) {
  Text& label = SpawnLabel(R"(text="ab ab" align="bottom-right")");
  const float line = label.preferredHeight();
  const PlacedGlyph last = label.layout().glyphs.back();
  EXPECT_NEAR(last.pen.x + last.width(), 300, 0.01f);
  EXPECT_LT(last.pen.y, line / 2);

  // One unit less than the text needs forces a break at the space, hence two lines. Halving the
  // size below makes it fit on one again, and the layout follows without a step.
  label.rect().SetSizeDelta({label.preferredWidth() - 1, 100});
  EXPECT_FLOAT_EQ(label.preferredHeight(), 2 * line);
  label.size /= 2;
  EXPECT_EQ(Shown(label.layout()), "ab ab");
  label.text = "c";
  EXPECT_EQ(Shown(label.layout()), "c");
}

TEST_F(TextTest, IsRasterisedAtTheWindowsSize) {
  SpawnLabel(R"(text="O" size="30")");
  for (const int zoom : {1, 2}) {
    harness.SetWindowSize(Vec2(1280, 720) * float(zoom));
    harness.Step();
    // The soft edge of a glyph doubles with its size; that of a stretched picture grows fourfold.
    const auto isEdge = [](int coverage) { return coverage > 32 && coverage < 224; };
    int edge = 0, expected = 0;
    for (const Pixel& pixel : harness.Capture().pixels) edge += isEdge(pixel.r);
    Fonts& fonts = Service<Fonts>();
    // Rasterising the same glyph at 30 or 60 pixels gives the edge count to expect. A picture
    // drawn at 30 and stretched would exceed the tolerance of one eighth.
    for (const Pixel& pixel : fonts.Rasterise(fonts.Find(Font::Body, false, U'O'), 30 * zoom).pixels) {
      expected += isEdge(pixel.a);
    }
    EXPECT_GT(expected, 50);
    EXPECT_NEAR(edge, expected, expected / 8.0);
  }
}

TEST_F(TextTest, StillDrawsAfterTheCacheHasOverflowed) {
  SpawnLabel(R"(text="Deepfloor 깊은 층")");
  const Picture before = harness.Capture();

  std::set<int> pages;
  for (char32_t syllable = U'가'; syllable < U'가' + 160; ++syllable) {
    const Glyph glyph = Service<Fonts>().Find(Font::Body, false, syllable);
    // Large glyphs use up the cache quickly; the count below confirms that they were spread over
    // all its pages. The label must then draw exactly as before.
    pages.insert(Service<GlyphCache>().Find(glyph, GlyphCache::kMaxPixelSize).page);
  }
  EXPECT_EQ(std::ssize(pages), GlyphCache::kPageCount);
  EXPECT_TRUE(harness.Capture().pixels == before.pixels);
}

}  // namespace
}  // namespace df
