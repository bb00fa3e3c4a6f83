#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "battle/Warp.h"
#include "core/camera/FollowCamera.h"
#include "core/utility/Hierarchy.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiRect.h"
#include "screens/story/DialogPanel.h"
#include "support/BossFixture.h"
#include "units/NPCUnit.h"
#include "units/UnitController.h"
#include "units/field/WorldObject.h"

namespace df {
namespace {

class BossViewTest : public BossFixture {
 protected:
  /// Where the interface covers the battle on the screen: the thumbs' controls, the bars and the boss gauge.
  static std::vector<Bounds> Covered() {
    std::vector<Bounds> covered;
    for (const char* path : {"Controls/joystick/Base", "Controls/rightButtonGroup", "energyText", "timer",
                             "TitleShade", "PauseButton", "bossGaugeGroup/bossGauge"}) {
      const Node& piece = *hub().canvasGroup->node().Find(path);
      if (piece.activeInHierarchy()) covered.push_back(Canvas::ScreenBounds(piece));
    }
    return covered;
  }
  static Bounds OnScreen(const Node& unit) {
    return hub().mainCamera->WorldToScreen().Apply(Utility::DrawnArea(unit));
  }
  /// From a unit's feet to its height, on the screen.
  static std::pair<float, float> Span(const GameUnit& unit) {
    const Affine toScreen = hub().mainCamera->WorldToScreen();
    const float height = unit.resUnit->height;
    const float feet = unit.GetCenter().y - height / 2;
    return {toScreen.Apply(Vec2(0, feet)).y, toScreen.Apply(Vec2(0, feet + height)).y};
  }
};

// Through the first half minute of every boss's fight, whatever it does, the boss's picture stands in the
// view and clear of the controls, the bars and its own gauge, and so does Van's.
TEST_F(BossViewTest, EveryBossStaysInViewAndClearOfTheInterfaceThroughItsFight) {
  constexpr int kFrames = 30 * 60;
  for (const int stageId : {120, 209, 220, 309, 320, 409, 420, 520, 620}) {
    SCOPED_TRACE(fmt::format("stage {}", stageId));
    Fight(stageId);
    hub().lifeTimer = Scene_Game::kFullTime;
    int bossHidden = 0, vanHidden = 0;
    const Bounds screen{Vec2(0), Screen::size()};
    for (int frame = 0; frame < kFrames && boss().live; ++frame) {
      Step();
      if (!hub().IsRunning() || boss().hide || hub().canvasGroup->alpha < 1 ||
          hub().followCamera->orthographicSize != Scene_Game::kNormalZoom)
        continue;
      const std::vector<Bounds> covered = Covered();
      const auto hidden = [&](const Node& unit) {
        const Bounds shown = OnScreen(unit);
        if (!screen.Contains(shown.center())) return true;
        return std::ranges::any_of(covered,
                                   [&](const Bounds& piece) { return piece.Contains(shown.center()); });
      };
      bossHidden += hidden(boss().node());
      vanHidden += hidden(player().node());
    }
    EXPECT_LT(bossHidden, kFrames / 50) << "the boss was hidden in " << bossHidden << " frames";
    EXPECT_EQ(vanHidden, 0);
  }
}

// A boss that stands far below or above Van, held there, comes wholly into the view clear of the bars, while
// Van stays well inside the view.
TEST_F(BossViewTest, TheViewKeepsABossBelowOrAboveVanClearOfTheBars) {
  // Where Van stands from the boss: far above it, or a little below it.
  const std::pair<int, float> cases[] = {{420, 170}, {420, 150}, {420, -70}};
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
    for (int frame = 0; frame < 120; ++frame) {
      boss().SetPosition(at, true);
      Step();
    }
    // Its body from its feet to its height, as wide as its picture.
    const Bounds drawn = OnScreen(boss().node());
    const auto [feet, head] = Span(boss());
    const Bounds body{{drawn.min.x, feet}, {drawn.max.x, head}};
    EXPECT_GE(body.min.y, 0);
    EXPECT_LE(body.max.y, Screen::size().y);
    for (const Bounds& piece : Covered()) EXPECT_FALSE(piece.Overlaps(body));
    const auto [vanFeet, vanHead] = Span(player());
    EXPECT_GT(vanFeet, Screen::size().y * 0.2f);
    EXPECT_LT(vanHead, Screen::size().y * 0.8f);
  }
}

// Under steady fire a boss flashes with each run of hits, tinted only part of the way, and clears between
// the flashes: its own picture, and so its wind-ups, stay readable.
TEST_F(BossViewTest, UnderSteadyFireABossShowsThroughItsHitFlashes) {
  for (const int stageId : {420, 520, 620}) {
    SCOPED_TRACE(fmt::format("stage {}", stageId));
    Fight(stageId);
    // Atlas's shield would stop the hits.
    for (WorldObject* amplifier : All<WorldObject>()) amplifier->Hit({.objectValue = 10000});
    Run(1);
    int clear = 0, flashes = 0;
    float palest = 1;
    bool flashing = false;
    constexpr int kFrames = 4 * 60;
    for (int frame = 0; frame < kFrames; ++frame) {
      if (frame % 6 == 0) boss().Damaged({.value = 20}, &player());
      Step();
      float least = 1;
      for (const SpriteRenderer* sprite : boss().controller->sprites) {
        if (sprite) least = std::min({least, sprite->color.g, sprite->color.b});
      }
      palest = std::min(palest, least);
      clear += least > 0.99f;
      flashes += !std::exchange(flashing, least < 0.99f) && flashing;
    }
    EXPECT_GT(palest, 0.3f) << "a flat red shape";
    EXPECT_GT(clear, kFrames / 5) << "it never clears";
    EXPECT_GE(flashes, 6) << "steady fire shows no hits";
  }
}

// A dialogue that opens in the middle of a flash, as Eve's do at each of her turns, holds the battle but not
// the flash: behind the talk the boss shows its own colours again, not the hit's.
TEST_F(BossViewTest, AFlashClearsUnderADialogueThatHoldsTheBattle) {
  Fight(620);
  ASSERT_TRUE(RunUntil([] { return hub().IsRunning(); }));
  const auto palest = [] {
    float least = 1;
    for (const SpriteRenderer* sprite : boss().controller->sprites) {
      if (sprite) least = std::min({least, sprite->color.g, sprite->color.b});
    }
    return least;
  };
  boss().Damaged({.value = 20}, &player());
  Step();
  ASSERT_LT(palest(), 0.99f) << "the hit shows no flash";
  hub().ShowDialog(1001, false, 0);
  Run(0.6f);
  ASSERT_TRUE(hub().dialogPanel->script());
  EXPECT_GT(palest(), 0.99f) << "the boss stays tinted behind the dialogue";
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
