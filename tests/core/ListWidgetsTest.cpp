/*
 * Drives the list, tab, paging and layout widgets through markup, clicks and drags, and checks
 * what ends up on the canvas. The fixture's callbacks record into two lists: bound holds the rows
 * that a table asked to have filled, and chosen holds the indexes that a widget reported. Many
 * widgets act during a frame, so tests step or run the harness between a change and its check.
 */
#include <gmock/gmock.h>

#include "core/widgets/DynamicLayout.h"
#include "core/widgets/RelativePlacement.h"
#include "core/widgets/ScrollSnap.h"
#include "core/widgets/TabManager.h"
#include "core/widgets/UITableView.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "support/CanvasFixture.h"

namespace df {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ListWidgetsTest : public CanvasFixture {
 protected:
  // The view is 500 units square and a row 100, so five rows fill it exactly. The attributes are
  // spliced into the table's tag, which lets a test leave out the row height or turn the
  // direction.
  UITableView& PutTable(std::string_view attributes) {
    return Put(fmt::format(R"(<Node name="Table"><UiRect size="500"/><UITableView rowTemplate="Row" {}/>
      <Node name="Row"><UiRect anchor="top-left" size="100"/><Image/><Button/></Node></Node>)",
                           attributes))
        .Require<UITableView>();
  }
  UITableView::ItemDelegate Binder() {
    // Naming the object after its row lets tests find a row by name, even though the object may
    // have shown another row before.
    return Unowned([this](int index, Node& row) {
      bound.push_back(index);
      row.name = fmt::format("Row{}", index);
    });
  }
  Callback<void(int)> Recorder() {
    return Unowned([this](int index) { chosen.push_back(index); });
  }
  std::vector<int> BoundAfterScrollingTo(Vec2 position) {
    // Cleared first, so that the result holds only the rows bound by this one move.
    bound.clear();
    Rect("Content").SetAnchoredPosition(position);
    harness.Step();
    return bound;
  }

  std::vector<int> bound, chosen;
};

TEST_F(ListWidgetsTest, TheTableBindsOnlyRowsThatEnterAndReusesTheirObjects) {
  auto& table = PutTable("rowHeight='100'");
  table.Initialize(1000, Binder());
  // Five rows fill the view and a sixth covers the one that is partly scrolled in.
  EXPECT_THAT(bound, ElementsAre(0, 1, 2, 3, 4, 5));
  // At 250 the top row is 2 and the six objects cover 2 to 7; rows 2 to 5 are kept, so only 6 and
  // 7 are bound.
  EXPECT_THAT(BoundAfterScrollingTo({0, 250}), ElementsAre(6, 7));
  EXPECT_THAT(BoundAfterScrollingTo({0, 5000}), ElementsAre(50, 51, 52, 53, 54, 55));
  // Going back by 200 shows rows 48 to 53, of which 50 to 53 were there already.
  EXPECT_THAT(BoundAfterScrollingTo({0, 4800}), ElementsAre(48, 49));
  // The search goes in row order, not in the order in which objects were reused, so a match for
  // anything gives the top row.
  EXPECT_EQ(table.FindItem([](Node&) { return true; })->name, "Row48");
  EXPECT_EQ(Rect("Row49").anchoredPosition(), Vec2(0, -4900));

  table.ScrollsToBottom();
  harness.Step();
  EXPECT_EQ(bound.back(), 999);
  bound.clear();
  // Reloading with two rows binds just those, while the six row objects stay under the content for
  // later use.
  table.Reload(2);
  harness.Run(2);
  EXPECT_THAT(bound, testing::UnorderedElementsAre(0, 1));
  EXPECT_EQ(harness.Find("Content").childCount(), 6);
}

TEST_F(ListWidgetsTest, ADraggedTableReportsTheRowThatIsClicked) {
  auto& table = PutTable("rowHeight='100' vertical='false'");
  table.Initialize(8, Binder(), Recorder());
  // Eight rows are 800 wide in a view of 500, so the strip can move by 300 at most. Row 7 starts
  // outside the view at 700 and can be clicked only after the drag.
  harness.Drag("Row4", {-400, 0});
  harness.Run(2);
  harness.Click("Row7");
  EXPECT_THAT(chosen, ElementsAre(7));

  // Initializing again without a click callback must drop the earlier one; otherwise this click
  // would add a second 7.
  table.Initialize(8, Binder());
  harness.Click("Row7");
  EXPECT_THAT(chosen, ElementsAre(7));
}

TEST_F(ListWidgetsTest, ATableWithoutARowHeightIsAnError) {
  auto& table = PutTable("");
  EXPECT_THROW(table.Initialize(3, Binder()), Error);
  EXPECT_THAT(harness.TakeErrors(), testing::Each(HasSubstr("rowHeight")));
}

TEST_F(ListWidgetsTest, BuiltTabsAreClickedAndStyledByPosition) {
  auto& bar = Put(R"(<Node name="Tabs">
    <TabManager tabTemplate="Tab" objects="First, Second" toggleType="MultiSprite" textToggleType="ColorAndOutline"
      leftNormalSprite="Tab_Off" leftSelectedSprite="Tab_On" centerNormalSprite="Card" centerSelectedSprite="Card_Selected"
      rightNormalSprite="Slot" selectedTextColor="#f00"/>
    <Node name="Tab"><UiRect pivot="left"/><Image/><TabComponent targetImage="." targetText="Label"/><Button onClick="OnClickTab"/>
      <Node name="Label"><Text/><Outline/></Node></Node>
    <Node name="First"/><Node name="Second"/></Node>)")
                  .Require<TabManager>();
  bar.Init(3, {"a", "b", "c"}, Recorder());
  // Writes the bar as one string: each tab's sprite, with "!" if its outline is on, then the names
  // of the active pages.
  const auto state = [&] {
    std::string all;
    for (const auto& tab : bar.tabs) {
      all += tab->targetImage->sprite->name +
             (tab->targetText->node().Require<Outline>().enabled() ? "! " : " ");
    }
    for (const auto& page : bar.objects) all += page->active() ? page->name : "";
    return all;
  };

  harness.Click(bar.tabs[1]->node());
  EXPECT_EQ(state(), "Tab_Off Card_Selected! Slot Second");
  EXPECT_EQ(bar.tabs[1]->targetText->color, (Color{1, 0, 0}));
  // No tab has index 9, so every tab goes back to normal and both pages are hidden, yet the
  // callback still receives the 9.
  bar.OnClick(9);
  EXPECT_EQ(state(), "Tab_Off Card Slot ");
  EXPECT_THAT(chosen, ElementsAre(1, 9));
}

TEST_F(ListWidgetsTest, ATabBarStartsOnItsFirstTab) {
  // The markup lights the wrong tab on purpose: LitA is off and LitB on, so the bar has to change
  // both at the start.
  Put(R"(<Node name="Tabs"><TabManager tabs="A, B"/>
    <Node name="A"><TabComponent index="0" selectedObject="LitA"/><Node name="LitA" active="false"/></Node>
    <Node name="B"><TabComponent index="1" selectedObject="LitB"/><Node name="LitB"/></Node></Node>)");
  EXPECT_TRUE(harness.Find("LitA").active());
  EXPECT_FALSE(harness.Find("LitB").active());
}

TEST_F(ListWidgetsTest, AFlickedStripComesToRestOnTheNearestPage) {
  auto& snap = Put(R"(<Node name="Pager"><UiRect size="300 100"/><Image/>
    <ScrollView content="Strip" horizontal="true" vertical="false"/><ScrollSnap rect="." content="Strip" snapWidth="100"/>
    <Node name="Strip"><UiRect anchor="stretch-left"/><Node name="A"/><Node name="B"/><Node name="C"/><Node name="D"/></Node>
    </Node>)")
                   .Require<ScrollSnap>();
  snap.SetCallback(Recorder());
  // Four pages of 100 would end at 400. The further 200, the view's 300 less one page, lets the
  // last page reach the left edge at -300.
  EXPECT_EQ(Rect("Strip").size().x, 600);

  // Starting from 0, a pull of -140 is nearest to page 1, at -100. The two long pulls would pass
  // the ends and stop at pages 3 and 0.
  for (const auto& [pull, rest] : {std::pair{-140.f, -100.f}, {-600.f, -300.f}, {600.f, 0.f}}) {
    harness.Drag("Pager", {pull, 0});
    harness.Run(3);
    EXPECT_NEAR(Rect("Strip").anchoredPosition().x, rest, 0.01f);
  }
  snap.SetIndex(2);
  // SetIndex only starts the move: the index is still the old one right after the call, and the
  // callback is not run for it.
  EXPECT_EQ(snap.index(), 0);
  harness.Run(2);
  EXPECT_EQ(Rect("Strip").anchoredPosition().x, -200);
  EXPECT_THAT(chosen, ElementsAre(1, 3, 0));
}

TEST_F(ListWidgetsTest, TheFlowWrapsSharesBottomLinesAndFollowsItsWidth) {
  auto& flow = Put(R"(<Node name="Flow"><UiRect size="300 50"/><DynamicLayout spacing="10 5"/></Node>)")
                   .Require<DynamicLayout>();
  for (const int height : {40, 60, 40}) {
    // With the pivot at 0 the position is the item's bottom left corner, so items that share a
    // bottom line have the same y.
    const auto markup =
        fmt::format("<Node name='Item'><UiRect anchor='top-left' pivot='0' size='100 {}'/></Node>", height);
    flow.Add(Put(markup).Require<UiRect>());
  }
  const auto place = [&](int index) { return flow.Item(index)->anchoredPosition(); };
  // The third item would end at 230 + 100 = 330, beyond 300, so it wraps. The first line is as
  // tall as its tallest item: 5 + 60 puts its bottom at -65, and 5 + 40 more puts the next at
  // -110. Another 5 below gives the height of 115.
  EXPECT_THAT((std::array{place(0), place(1), place(2)}),
              ElementsAre(Vec2(10, -65), Vec2(120, -65), Vec2(10, -110)));
  EXPECT_EQ(flow.rect().size().y, 115);

  flow.rect().SetExtent(kAxisX, 400);
  EXPECT_EQ(place(2), Vec2(230, -65));
  // With one item to a line, the remaining heights of 60 and 40 give the same -65 and -110 as
  // before.
  flow.constraintCount = 1;
  flow.Remove(*flow.Item(0), true);
  EXPECT_EQ(place(1), Vec2(10, -110));

  flow.Clear(true);
  harness.Step();
  EXPECT_EQ(flow.node().childCount(), 0);
  EXPECT_EQ(flow.rect().size().y, 50);
}

TEST_F(ListWidgetsTest, FollowersKeepUpWithTheirTarget) {
  Put(R"(<Node name="Group"><Node name="Target"><UiRect position="50 50" size="10"/></Node>
    <Node name="After"><UiRect position="0 7"/><Padding target="Target" padding="5" yPadding="false"/></Node>
    <Node name="Frame"><UiRect size="3"/><Border target="Target" border="8" xBorder="false"/></Node>
    <Node name="Near"><UiRect size="20"/><DistanceOf target="Target" distance="1 2" containWidth="true"/></Node>
    <Node name="Moon"><UICirclePosition circleFrom="Target" distance="100"/></Node></Node>)");
  // The target is resized after the followers exist, so they must read its present size and not
  // the one they started with.
  Rect("Target").SetSizeDelta({100, 30});
  harness.Find<UICirclePosition>("Moon").SetAngle(90);
  harness.Step();
  // 50 + 100 + 5 gives 155, and y is left at 7 because that axis is off.
  EXPECT_EQ(Rect("After").anchoredPosition(), Vec2(155, 7));
  EXPECT_EQ(Rect("Frame").sizeDelta(), Vec2(3, 38));
  // The distance gives 51 and 52, and containWidth adds the follower's own width of 20 to x.
  EXPECT_EQ(Rect("Near").anchoredPosition(), Vec2(71, 52));
  EXPECT_LT(glm::distance(Rect("Moon").anchoredPosition(), Vec2(50, 150)), 0.001f);
}

}  // namespace
}  // namespace df
