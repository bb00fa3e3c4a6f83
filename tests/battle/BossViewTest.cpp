#include "battle/Map.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiRect.h"
#include "support/BossFixture.h"

namespace df {
namespace {

class BossViewTest : public BossFixture {
 protected:
  /// Where a piece of the interface ends towards the middle of the screen, in screen points.
  static float InnerEdge(const char* path, bool top) {
    const Node& piece = *hub().canvasGroup->node().Find(path);
    const Affine toScreen = Canvas::WorldToScreen(piece);
    const Bounds area = UiRect::Of(piece)->BoundsIn(nullptr);
    const float a = toScreen.Apply(area.min).y, b = toScreen.Apply(area.max).y;
    return top ? std::max(a, b) : std::min(a, b);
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
    ASSERT_FALSE(hub().currentMap->IsBlockOrWall(at + Vec2(0, away)));
    player().SetPosition(at + Vec2(0, away), true);
    for (int frame = 0; frame < 90; ++frame) {
      boss().SetPosition(at, true);
      Step();
    }
    const float gaugeTop = InnerEdge("bossGaugeGroup", true), barsBottom = InnerEdge("timer", false);
    const auto [feet, head] = Span(boss());
    EXPECT_GT(feet, gaugeTop);
    EXPECT_LT(head, barsBottom);
    const auto [vanFeet, vanHead] = Span(player());
    EXPECT_GT(vanFeet, Screen::size().y * 0.2f);
    EXPECT_LT(vanHead, Screen::size().y * 0.8f);
  }
}

}  // namespace
}  // namespace df
