#include "battle/Map.h"
#include "battle/Warp.h"
#include "core/utility/Hierarchy.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiRect.h"
#include "support/BossFixture.h"
#include "units/NPCUnit.h"

namespace df {
namespace {

class BossViewTest : public BossFixture {
 protected:
  /// Where a piece of the interface lies on the screen.
  static Bounds Piece(const char* path) {
    return Canvas::ScreenBounds(*hub().canvasGroup->node().Find(path));
  }
  /// From a unit's feet to its height, on the screen.
  static std::pair<float, float> Span(const GameUnit& unit) {
    const Affine toScreen = hub().mainCamera->WorldToScreen();
    const float height = unit.resUnit->height;
    const float feet = unit.GetCenter().y - height / 2;
    return {toScreen.Apply(Vec2(0, feet)).y, toScreen.Apply(Vec2(0, feet + height)).y};
  }
};

// The big bosses that rush past Van or hop about stay clear of the gauge along the bottom, and of the bars
// along the top, while Van stays well inside the view.
TEST_F(BossViewTest, TheViewKeepsABossBelowOrAboveVanClearOfTheBars) {
  // Where Van stands from the boss: far above it, or a little below it.
  const std::pair<int, float> cases[] = {{420, 170}, {420, 150}, {420, -70}, {520, -70}};
  for (const auto& [stageId, away] : cases) {
    SCOPED_TRACE(fmt::format("stage {}, Van {} from the boss", stageId, away));
    Fight(stageId);
    Run(1);
    // Held where it stands, whatever its pattern would do next.
    boss().ai->Clear();
    const Vec2 at = boss().pos();
    // As far as there is room that way.
    Vec2 place = at + Vec2(0, away);
    while (hub().currentMap->IsBlockOrWall(place) && std::abs(place.y - at.y) > 40) place.y -= away / 10;
    ASSERT_FALSE(hub().currentMap->IsBlockOrWall(place)) << "no room there";
    player().SetPosition(place, true);
    for (int frame = 0; frame < 90; ++frame) {
      boss().SetPosition(at, true);
      Step();
    }
    const float gaugeTop = Piece("bossGaugeGroup").max.y, barsBottom = Piece("timer").min.y;
    const auto [feet, head] = Span(boss());
    EXPECT_GT(feet, gaugeTop);
    EXPECT_LT(head, barsBottom);
    const auto [vanFeet, vanHead] = Span(player());
    EXPECT_GT(vanFeet, Screen::size().y * 0.2f);
    EXPECT_LT(vanHead, Screen::size().y * 0.8f);
  }
}

// The copier chases Van to either side wall with the whole of it inside the room, and the box it leaves
// stands where its wreck does not hide it.
TEST_F(BossViewTest, TheCopierStaysInsideItsRoomAndItsBoxInFrontOfItsWreck) {
  Fight(120);
  const Map& map = *hub().currentMap;
  const Vec2 start = boss().pos();
  const auto wallAt = [&](float way) {
    Vec2 point = start;
    while (!map.IsBlockOrWall(point)) point.x += way;
    return point.x;
  };
  const float left = wallAt(-1), right = wallAt(1);
  float leftmost = INFINITY, rightmost = -INFINITY;
  for (const float side : {right - 20, left + 20}) {
    player().SetPosition({side, start.y}, true);
    // Until it has dashed at him, and a while after.
    int dashes = 0;
    State last = boss().ai->state();
    for (int frame = 0; frame < 20 * 60 && dashes < 2; ++frame) {
      Step();
      if (const State now = boss().ai->state(); std::exchange(last, now) != now && now == State::Rush)
        ++dashes;
      const Bounds drawn = Utility::DrawnArea(boss().node());
      leftmost = std::min(leftmost, drawn.min.x);
      rightmost = std::max(rightmost, drawn.max.x);
    }
    EXPECT_EQ(dashes, 2);
    Run(1);
  }
  EXPECT_GE(leftmost, left - 4);
  EXPECT_LE(rightmost, right + 4);

  // It falls just behind where the box would stand, left of the exit.
  const Vec2 exit = hub().warps[0]->node().worldPosition();
  boss().SetPosition(exit + Vec2(-40, 10), true);
  Step();
  const Bounds wreck = Utility::DrawnArea(boss().node());
  boss().Die();
  ASSERT_TRUE(RunUntil([] { return stage().cleared && !hub().npcs.empty(); }));
  const NPCUnit& box = *hub().npcs.back();
  const Bounds shown = Utility::DrawnArea(box.node());
  EXPECT_TRUE(!shown.Overlaps(wreck) || box.pos().y < boss().pos().y) << "the box lies behind the wreck";
  EXPECT_FALSE(map.IsBlockOrWall(box.pos()));
}

}  // namespace
}  // namespace df
