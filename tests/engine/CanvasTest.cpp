/*
 * Builds interface markup on a canvas of 1280 by 720 and checks where elements land and what they
 * paint. Put adds a piece of markup, Rect finds a rectangle by name, and BoundsIn gives its box,
 * with y upwards, in the space of the node passed or of the screen for null. Layout results are
 * read after a rebuild or a step, and painted ones from a captured picture.
 */
#include <gtest/gtest.h>

#include "engine/templates/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "support/CanvasFixture.h"

namespace df {
namespace {

using CanvasTest = CanvasFixture;

TEST_F(CanvasTest, RectanglesHangWhereTheirMarkupSays) {
  // A named anchor also sets the pivot unless one is given: at the top left, position 20 -10 puts
  // the box's own corner at (20, 710). Margins run left, top, right, bottom. On a stretched axis
  // the size is added to the parent's, so -80 gives 1280 - 80 = 1200.
  const std::pair<const char*, Bounds> cases[] = {
      {R"(size="100 50")", {{590, 335}, {690, 385}}},
      {R"(anchor="top-left" position="20 -10" size="100 50")", {{20, 660}, {120, 710}}},
      {R"(anchor="bottom-right" pivot="center" size="100 50")", {{1230, -25}, {1330, 25}}},
      {R"(anchor="stretch" margins="1 2 3 4")", {{1, 4}, {1277, 718}}},
      {R"(anchor="top-stretch" size="-80 60")", {{40, 660}, {1240, 720}}},
      {R"(anchor="0.25 0 0.5 0.5")", {{320, 0}, {640, 360}}},
  };
  for (const auto& [attributes, expected] : cases) {
    // Group has no rectangle of its own, so the box inside it still measures itself against the
    // canvas.
    Node& group =
        Put(fmt::format("<Node name='Group'><Node name='Box'><UiRect {}/></Node></Node>", attributes));
    EXPECT_EQ(group.child(0).Require<UiRect>().BoundsIn(nullptr), expected) << attributes;
  }
  EXPECT_THROW(Put("<Node name='Bad'><UiRect anchor='topleft'/></Node>"), std::exception);
}

// Where an element shows on the screen is the upright box around its turned and scaled corners.
TEST_F(CanvasTest, AnElementsScreenBoundsHoldItsTurnedCorners) {
  Node& box = Put(R"(<Node name="Box"><UiRect size="100 50"/></Node>)");
  // Doubled, the box is 200 by 100. A quarter turn swaps the sides; at 45 degrees half of each
  // side is (100 + 50) * 0.707 = 106, giving 640 - 106 = 534 and 640 + 106 = 746.
  const std::pair<float, Bounds> cases[] = {
      {0, {{540, 310}, {740, 410}}}, {90, {{590, 260}, {690, 460}}}, {45, {{534, 254}, {746, 466}}}};
  for (const auto& [degrees, expected] : cases) {
    SCOPED_TRACE(degrees);
    box.SetRotation(degrees);
    box.SetScale(2);
    const Bounds shown = Canvas::ScreenBounds(box);
    EXPECT_NEAR(shown.min.x, expected.min.x, 0.5f);
    EXPECT_NEAR(shown.min.y, expected.min.y, 0.5f);
    EXPECT_NEAR(shown.max.x, expected.max.x, 0.5f);
    EXPECT_NEAR(shown.max.y, expected.max.y, 0.5f);
  }
}

TEST_F(CanvasTest, NodeAndRectangleFollowEachOtherThroughMovesResizesAndCopies) {
  auto& parent = Put(R"(<Node name="Parent"><UiRect size="200 100"/>
    <Node name="Corner"><UiRect anchor="top-right" size="10"/></Node>
    <Node name="Cover"><UiRect anchor="stretch"/></Node></Node>)")
                     .Require<UiRect>();
  auto& corner = Rect("Corner");
  int resizes = 0;
  Rect("Cover").onSizeChanged.Add(Unowned([&] { ++resizes; }));

  // The parent reaches 100 to the right of its middle, so x = 90 is 10 short of the corner. Moving
  // the node has to rewrite the anchored position, or the next layout would undo the move.
  corner.node().SetPosition(Vec2(90, 50));
  EXPECT_EQ(corner.anchoredPosition(), Vec2(-10, 0));
  EXPECT_EQ(Instantiate(&corner.node(), &parent.node()).Require<UiRect>().anchoredPosition(), Vec2(-10, 0));

  parent.SetSizeDelta({400, 100});
  // The half width is now 200, and the offset of -10 is kept: 190.
  EXPECT_EQ(Vec2(corner.node().position()), Vec2(190, 50));
  harness.Step(3);
  // One change of size is told once, however many frames follow.
  EXPECT_EQ(resizes, 1);

  const Bounds before = corner.BoundsIn(nullptr);
  // With true the place on the screen is kept and the anchored position recalculated; with false,
  // below, the anchored position is kept and the place follows from the new parent.
  corner.node().SetParent(&canvas, true);
  EXPECT_EQ(corner.BoundsIn(nullptr), before);
  corner.SetAnchoredPosition({0, 0});
  corner.node().SetParent(&parent.node(), false);
  EXPECT_EQ(Vec2(corner.node().position()), Vec2(200, 50));
}

TEST_F(CanvasTest, NestedLayoutsSettleInOnePass) {
  Node& column = Put(R"(<Node name="Column"><UiRect anchor="top-left" size="300 0"/>
    <ColumnLayout padding="10" spacing="5" childWidth="Fill"/><SizeFitter vertical="true"/>
    <Node name="Row"><UiRect size="0 40"/><RowLayout spacing="10" align="left"/>
      <Node name="Icon"><UiRect size="20"/></Node>
      <Node name="Label"><UiRect size="999 30"/><LayoutElement flexible="1"/></Node>
    </Node>
    <Node name="Hidden" active="false"><UiRect size="50"/></Node>
    <Node name="Loose"><UiRect size="500"/><LayoutElement ignoreLayout="true"/></Node>
    <Node name="Grid"><UiRect/><GridLayout cellSize="135 20" spacing="10"/><SizeFitter vertical="true"/>
      <Node name="A"><UiRect/></Node><Node name="B"><UiRect/></Node><Node name="C"><UiRect/></Node>
    </Node></Node>)");
  // The grid's rows depend on the width the column hands down, and the column's height on those
  // rows, so widths must be settled before heights.
  Layout::Rebuild(column);

  // Padding, row, spacing, grid, padding: 10 + 40 + 5 + 50 + 10 = 115. Hidden and Loose take no
  // room. The grid fits two cells across (135 + 10 + 135 = 280), so three cells make two rows: 20
  // + 10 + 20 = 50.
  EXPECT_EQ(Rect("Column").size(), Vec2(300, 115));
  EXPECT_EQ(Rect("Icon").BoundsIn(&column), (Bounds{{10, -40}, {30, -20}}));
  // The row is 280 wide; the icon's 20 and the spacing of 10 leave 250 for the flexible label,
  // whose own 999 is ignored.
  EXPECT_EQ(Rect("Label").BoundsIn(&column), (Bounds{{40, -45}, {290, -15}}));
  EXPECT_EQ(Rect("B").BoundsIn(&column), (Bounds{{155, -75}, {290, -55}}));
  EXPECT_EQ(Rect("C").BoundsIn(&column), (Bounds{{10, -105}, {145, -85}}));

  harness.Find("C").SetActive(false);
  harness.Step();
  // Without C the grid has a single row: 10 + 40 + 5 + 20 + 10 = 85. A plain step is enough to lay
  // out again.
  EXPECT_EQ(Rect("Column").size().y, 85);
}

TEST_F(CanvasTest, FillsShowTheRightPart) {
  auto& image =
      Put(R"(<Node name="Gauge"><UiRect size="200"/><Image fillAmount="0.3"/></Node>)").Require<Image>();
  const auto litQuarters = [&] {
    const Picture picture = harness.Capture();
    std::string lit;
    // The gauge reaches 100 each way. A fill of 0.3 covers 60 of its 200, from -100 to -40, and so
    // takes in the points at -70 but not those at 70. The radial fill sweeps 108 degrees from the
    // top, past the quarter at 45 but short of the one at 135.
    for (const Vec2& at : {Vec2(-70, 70), Vec2(70, 70), Vec2(70, -70), Vec2(-70, -70)}) {
      lit += picture.At(kMiddle + at).r > 128 ? '#' : '.';
    }
    return lit;  // Clockwise from the top left.
  };
  using enum Image::Fill;
  for (const auto& [fill, expected] :
       {std::pair{Left, "#..#"}, {Right, ".##."}, {Top, "##.."}, {Bottom, "..##"}, {Radial, ".#.."}}) {
    image.fill = fill;
    EXPECT_EQ(litQuarters(), expected) << EnumName(fill);
  }
  image.fillAmount = 0.7f;
  image.fillClockwise = false;
  // Still radial, from the last round of the loop: 252 degrees the other way round leave out only
  // the top right.
  EXPECT_EQ(litQuarters(), "#.##");
}

TEST_F(CanvasTest, MasksClipAndGroupsFadeButANestedCanvasEscapesTheMask) {
  Put(R"(<Node name="Window"><UiRect size="100"/><Image color="#00f"/><Mask showGraphic="false"/><FadeGroup alpha="0.5"/>
    <Node name="Wide"><UiRect size="400 20"/><Image color="#f00"/><Shadow color="#0f0" distance="0 -20"/></Node>
    <Node name="Popup"><UiRect position="0 200" size="20"/><Canvas sortingOrder="1"/><Image/></Node></Node>)");
  const Picture picture = harness.Capture();
  // Half of 255 is 128. The checks that follow find the shadow 20 lower, no blue from the mask's
  // hidden graphic, and no red beyond the window's edge at 50.
  EXPECT_NEAR(picture.At(kMiddle).r, 128, 3);
  EXPECT_NEAR(picture.At(kMiddle + Vec2(0, -20)).g, 128, 3);
  EXPECT_EQ(picture.At(kMiddle + Vec2(0, 40)).b, 0);
  EXPECT_EQ(picture.At(kMiddle + Vec2(100, 0)).r, 0);
  // The popup lies far outside the mask and shows all the same, but the group's fade still halves
  // its white.
  EXPECT_NEAR(picture.At(kMiddle + Vec2(0, 200)).b, 128, 3);
}

}  // namespace
}  // namespace df
