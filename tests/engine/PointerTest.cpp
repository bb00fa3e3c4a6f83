/*
 * Plays mouse, wheel and finger input against elements on a canvas and checks which buttons were
 * clicked and how far a list has scrolled. Put adds markup to the canvas, Listen makes its buttons
 * write their names into clicks, and the harness then acts at a point or on a named element.
 * Expected scroll values follow from a list of 20 rows of 50, which is 1000 high behind a window
 * of 200.
 */
#include <gmock/gmock.h>

#include "engine/ui/FadeGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "support/CanvasFixture.h"

namespace df {
namespace {

using testing::ElementsAre;

class PointerTest : public CanvasFixture {
 protected:
  static std::string ButtonMarkup(std::string_view name, std::string_view rect, std::string_view more = "") {
    return fmt::format("<Node name='{}'><UiRect {}/><Image/><Button/>{}</Node>", name, rect, more);
  }

  void Listen(Node& tree) {
    for (Button* button : tree.GetAllInChildren<Button>()) {
      // The name is copied into the callback, so it does not depend on the button's node later.
      // The callback also uses the fixture, which therefore has to outlive the clicks.
      button->onClick.Add(Unowned([this, name = button->node().name] { clicks.push_back(name); }));
    }
  }

  /// Twenty rows of 50 in a view that is 200 high, in the middle of the screen.
  ScrollView& PutList() {
    std::string rows;
    for (int i = 0; i < 20; ++i) rows += ButtonMarkup(fmt::format("Row{}", i), "size='0 50'");
    Node& list = Put(fmt::format(R"(<Node name="List"><UiRect size="300 200"/><Image/><Mask/>
      <ScrollView content="Rows" verticalBar="Bar"/>
      <Node name="Rows"><UiRect anchor="top-stretch"/><ColumnLayout childWidth="Fill"/><SizeFitter vertical="true"/>{}</Node>
      <Node name="Bar" template="ScrollBar"/></Node>)",
                                 rows));
    harness.Step();
    Listen(list);
    return list.Require<ScrollView>();
  }
  // Runs from 0 at the top to 800 at the end, which is 1000 of content less the 200 in view.
  float scrolled() const { return Rect("Rows").anchoredPosition().y; }

  std::vector<std::string> clicks;
};

TEST_F(PointerTest, AClickReachesAButtonInAScrolledMaskedListAtAnyWindowSize) {
  ScrollView& list = PutList();
  // The window changes but the expected rows do not: At turns a canvas point into the place to
  // click for the current size.
  for (const Vec2& window : {Vec2(1280, 720), Vec2(2000, 900), Vec2(640, 480)}) {
    harness.SetWindowSize(window);
    list.ScrollToTop();
    clicks.clear();
    harness.MoveMouse(At(kMiddle));
    harness.TurnWheel(-5);
    // Five notches of 60 each. The view now shows 300 to 500 of the content, rows 6 to 9.
    ASSERT_NEAR(scrolled(), 300, 0.01f);

    // The view's top edge is 100 above the middle, so this point is 25 below it, at 325 in the
    // content and thus on Row6.
    harness.Click(At(kMiddle + Vec2(0, 75)));
    harness.Click("Row5");  // Just above the mask.
    harness.Click("Row9");
    EXPECT_THAT(clicks, ElementsAre("Row6", "Row9")) << window.x;
  }
}

TEST_F(PointerTest, ADragCancelsTheClickAndCoastsOnButATrembleDoesNot) {
  ScrollView& list = PutList();
  // A movement of 5 units still counts as a click and must not scroll at all.
  harness.Drag("Row3", {3, 4});
  EXPECT_THAT(clicks, ElementsAre("Row3"));
  EXPECT_EQ(scrolled(), 0);

  harness.Drag("Row3", {0, 100});
  const float released = scrolled();
  harness.Run(4);
  // Still the one click from before: the long drag added none.
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_GT(scrolled(), released + 100);
  // Compared exactly, since coasting has to end in a full stop and not in ever smaller movement.
  EXPECT_EQ(list.velocity, Vec2(0));
}

TEST_F(PointerTest, ContentResistsBeyondItsEndsAndComesToRestOnThem) {
  ScrollView& list = PutList();
  harness.Drag("Row0", {0, -150});
  // The pointer went 150 past the top end, but the content gives way by less than 100.
  EXPECT_THAT(scrolled(), testing::AllOf(testing::Lt(-20), testing::Gt(-100)));
  harness.Run(1);
  EXPECT_NEAR(scrolled(), 0, 0.01f);

  list.velocity.y = 5000;
  harness.Run(3);
  EXPECT_NEAR(scrolled(), 800, 0.01f);
  int changes = 0;
  list.onValueChanged.Add(Unowned([&](Vec2) { ++changes; }));
  harness.Step(10);
  // Once at rest the view must stop reporting changes.
  EXPECT_EQ(changes, 0);

  list.Reveal(Rect("Row4"));
  // Row4 covers 200 to 250. Coming from below, the view stops as soon as the row's top is at its
  // upper edge, with no frame in between.
  EXPECT_NEAR(scrolled(), 200, 0.01f);
}

TEST_F(PointerTest, TheBarFollowsAndMovesTheView) {
  PutList();
  // The handle is to the bar as the view is to the content, 200 to 1000.
  EXPECT_NEAR(Rect("Handle").size().y / Rect("Bar").size().y, 0.2f, 0.001f);
  EXPECT_NEAR(Rect("Handle").BoundsIn(nullptr).max.y, Rect("Bar").BoundsIn(nullptr).max.y, 0.01f);
  // The handle fills 0.2 of the bar and can travel the other 0.8. Moving it by 0.4 is half the
  // way, so half of 800.
  harness.Drag("Handle", {0, -Rect("Bar").size().y * 0.4f});
  EXPECT_NEAR(scrolled(), 400, 0.5f);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerTest, OnlyTheTopmostElementThatTakesTouchesIsClicked) {
  // Put first, so only its sorting order places it above the later ones.
  Put(ButtonMarkup("Popup", "size='100'", "<Canvas sortingOrder='1'/><FadeGroup/>"));
  Put(ButtonMarkup("Back", "size='100'"));
  Put(ButtonMarkup("Front", "size='100'", "<Node name='Label'><UiRect size='50'/><Image/></Node>"));
  // Covers everything on the main canvas but lets touches through. The label inside Front does
  // take them, and the click must reach the button above it in the tree.
  Put("<Node name='Glow'><UiRect size='100'/><Image takesTouches='false'/></Node>");
  Listen(canvas);

  harness.Click(kMiddle);
  harness.Find<FadeGroup>("Popup").takesTouches = false;
  harness.Click(kMiddle);
  harness.Find<Button>("Front").interactable = false;
  // A button that is not interactable still blocks what lies behind it, so this click goes to
  // nobody.
  harness.Click(kMiddle);
  harness.Find("Front").SetActive(false);
  harness.Click(kMiddle);
  // Released 200 to the side, outside the button where it was pressed, so no fourth click is
  // counted.
  harness.Drag(kMiddle, kMiddle + Vec2(200, 0));
  EXPECT_THAT(clicks, ElementsAre("Popup", "Front", "Back"));
}

TEST_F(PointerTest, FingersAreRoutedApartAndSurviveTheirElementsEnd) {
  for (const char* side : {"left", "right", "top"})
    Put(ButtonMarkup(side, fmt::format("anchor='{}' size='100'", side)));
  Listen(canvas);
  const Vec2 left(50, 360), right(1230, 360), top(640, 700);

  harness.Touch(0, left);
  harness.Touch(1, right);
  harness.Touch(2, top);
  harness.Step();
  // The finger is still down on the button when it goes. Lifting it later must do nothing, while
  // the others keep their own targets.
  harness.Find("top").Destroy();
  harness.Lift(1, right);
  harness.Step();
  harness.Lift(2, top);
  harness.Lift(0, left);
  harness.Step();
  EXPECT_THAT(clicks, ElementsAre("right", "left"));
}

TEST_F(PointerTest, AToggleInTheWorldIsClickedThroughTheCamera) {
  harness.Spawn("<Node name='Camera' position='500 500' rotation='30'><Camera/></Node>");
  harness.Spawn(R"(<Node name="Sign" position="560 520"><Canvas space="World"/><UiRect size="20"/><Image/>
    <Toggle checkmark="Check" onValueChanged="Lamp->SetActive"/>
    <Node name="Check"/><Node name="Lamp" active="false"/></Node>)");
  EXPECT_FALSE(harness.Find("Check").active());
  // The sign is (60, 20) from the camera. With two canvas units to a world unit that makes 120 and
  // 40, along axes turned by -30 degrees against the camera's rotation of 30.
  harness.Click(kMiddle + DirectionOf(-30) * 120.f + DirectionOf(60) * 40.f);
  EXPECT_TRUE(harness.Find("Check").active());
  // Set through the operation named in the markup, so the new value reached the lamp as its
  // argument.
  EXPECT_TRUE(harness.Find("Lamp").active());
}

}  // namespace
}  // namespace df
