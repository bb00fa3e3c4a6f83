#include "ai/bosses/EveBossAI.h"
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
#include "units/field/WarningArea.h"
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
  /// What the player sees of a thing on the screen: the box of its sprites that show; none when none does.
  static std::optional<Bounds> Seen(const Node& node) {
    if (!node.activeInHierarchy()) return std::nullopt;
    const Affine toScreen = hub().mainCamera->WorldToScreen();
    std::optional<Bounds> seen;
    for (const SpriteRenderer* sprite : Utility::DrawnSprites(node)) {
      float alpha = sprite->color.a;
      for (const Node* at = &sprite->node(); at; at = at->parent()) {
        if (const FadeGroup* group = at->Get<FadeGroup>()) alpha *= group->alpha;
      }
      if (!sprite->isActiveAndEnabled() || alpha < 0.05f) continue;
      const Bounds box = toScreen.Apply(sprite->node().worldTransform().Apply(sprite->localBounds()));
      seen = seen ? Bounds{glm::min(seen->min, box.min), glm::max(seen->max, box.max)} : box;
    }
    return seen;
  }
  /// The middles of the outermost cells where one can walk, in the world.
  static Bounds Floor() {
    const Map& map = *hub().currentMap;
    Bounds floor{Vec2(INFINITY), Vec2(-INFINITY)};
    for (float x = map.bounds().min.x + 16; x < map.bounds().max.x; x += 32) {
      for (float y = map.bounds().min.y + 16; y < map.bounds().max.y; y += 32) {
        if (!map.IsBlockOrWall({x, y}))
          floor = {glm::min(floor.min, Vec2(x, y)), glm::max(floor.max, Vec2(x, y))};
      }
    }
    return floor;
  }
  /// The room as the player sees it, on the screen: where one can walk and a tile of wall around that.
  static Bounds RoomOnScreen() {
    const Bounds floor = Floor();
    return hub().mainCamera->WorldToScreen().Apply(Bounds{floor.min - Vec2(48), floor.max + Vec2(48)});
  }
  static float Area(const Bounds& box) {
    const Vec2 size = glm::max(box.size(), Vec2(0));
    return size.x * size.y;
  }
  static Bounds Overlap(const Bounds& a, const Bounds& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
  }
  /// How much of a box on the screen the player cannot see: outside the screen, or under the interface.
  static float HiddenShare(const Bounds& box) {
    const Bounds screen{Vec2(0), Screen::size()};
    const float whole = std::max(Area(box), 1.f);
    float hidden = whole - Area(Overlap(box, screen));
    for (const Bounds& piece : Covered()) hidden += Area(Overlap(Overlap(box, screen), piece));
    return std::min(hidden / whole, 1.f);
  }
  /// The share of the screen that shows the dark beyond the room's walls.
  static float DarkShare() {
    const Bounds screen{Vec2(0), Screen::size()};
    return 1 - Area(Overlap(screen, RoomOnScreen())) / Area(screen);
  }
  /// The least share of the screen that shows the dark in any view of this room, as far as the camera's
  /// bounds let it go, that keeps Van (his box on the screen) whole, clear of the interface, and an eighth of
  /// the screen or so from its edges.
  static float LeastDark(const Bounds& van) {
    const Bounds room = RoomOnScreen();
    const Bounds screen{Vec2(0), Screen::size()};
    const Vec2 margin = screen.size() * Vec2(0.12f, 0.15f);
    const Bounds keep{screen.min + margin, screen.max - margin};
    const std::vector<Bounds> covered = Covered();
    // How far, in screen points, the camera may still move each way within its bounds.
    const FollowCamera& camera = *hub().followCamera;
    const Vec2 at = Vec2(hub().mainCamera->node().worldPosition());
    const float pointsPerUnit = Screen::size().y / (2 * Scene_Game::kNormalZoom);
    const Vec2 least = (camera.minBounds - at) * pointsPerUnit,
               most = (camera.maxBounds - at) * pointsPerUnit;
    float fewest = 1;
    for (float x = std::min(least.x, 0.f); x <= std::max(most.x, 0.f); x += 8) {
      for (float y = std::min(least.y, 0.f); y <= std::max(most.y, 0.f); y += 8) {
        const Bounds moved{van.min - Vec2(x, y), van.max - Vec2(x, y)};
        if (!keep.Contains(moved.min) || !keep.Contains(moved.max)) continue;
        if (std::ranges::any_of(covered, [&](const Bounds& piece) { return piece.Overlaps(moved); }))
          continue;
        const Bounds shownRoom{room.min - Vec2(x, y), room.max - Vec2(x, y)};
        fewest = std::min(fewest, 1 - Area(Overlap(screen, shownRoom)) / Area(screen));
      }
    }
    return fewest;
  }
  /// The boss and what it fights with, that the player must see: rings that warn of a strike, the
  /// amplifiers of Atlas's room.
  static std::vector<std::pair<std::string, Bounds>> WhatMustShow() {
    std::vector<std::pair<std::string, Bounds>> shown;
    const auto add = [&](const std::string& what, const Node& node) {
      if (const std::optional<Bounds> seen = Seen(node)) shown.emplace_back(what, *seen);
    };
    if (!boss().hide) add("the boss", boss().node());
    for (const WarningArea* ring : All<WarningArea>()) add("a warning ring", ring->node());
    // Atlas's amplifiers; elsewhere world objects are covers, which need not show.
    if (stage().id == 420) {
      for (const Handle<WorldObject>& object : hub().worldObjects) {
        if (object && object->live()) add("an amplifier", object->node());
      }
    }
    return shown;
  }
  /// A place in the room near `point` where Van can stand.
  static Vec2 StandingNear(Vec2 point) {
    const Vec2 toward = boss().pos();
    for (int step = 0; step < 40; ++step) {
      const Vec2 at = point + (toward - point) * (step / 40.f);
      if (!hub().currentMap->IsBlockOrWall(at) && !hub().currentMap->IsBlockOrWall(at + Vec2(0, 20)))
        return at;
    }
    ADD_FAILURE() << "nowhere to stand near " << point.x << ", " << point.y;
    return toward;
  }
  /// The corners of the floor, a step in from the walls, and beside the terminal where the room has one.
  static std::vector<std::pair<std::string, Vec2>> Spots() {
    const Bounds floor = Floor();
    std::vector<std::pair<std::string, Vec2>> spots{
        {"the lower left corner", StandingNear(floor.min)},
        {"the lower right corner", StandingNear({floor.max.x, floor.min.y})},
        {"the upper left corner", StandingNear({floor.min.x, floor.max.y})},
        {"the upper right corner", StandingNear(floor.max)}};
    for (const Handle<NPCUnit>& npc : hub().npcs) {
      if (npc) spots.emplace_back("by the terminal", StandingNear(Vec2(npc->pos()) + Vec2(-30, -20)));
    }
    return spots;
  }

  /// The frames, out of those in which the battle runs and the view is the fight's own, in which the player
  /// cannot see what he must (the boss's picture or what it fights with, the greater part of it, or Van
  /// whole with his bar), or the view shows a great deal of the dark beyond the room.
  struct Faults {
    int frames = 0, thingHidden = 0, vanHidden = 0, darkJudged = 0, dark = 0;
    std::string worst;
    float worstShare = 0;
  };
  static void Judge(Faults& faults) {
    if (!hub().IsRunning() || hub().canvasGroup->alpha < 1 ||
        hub().followCamera->orthographicSize != Scene_Game::kNormalZoom ||
        hub().mainCamera->orthographicSize != Scene_Game::kNormalZoom)
      return;
    ++faults.frames;
    float most = 0;
    bool tooFar = false, overTheWalls = false;
    std::string what;
    const std::optional<Bounds> van = Seen(player().node());
    ASSERT_TRUE(van) << "Van is not drawn";
    for (const auto& [name, box] : WhatMustShow()) {
      // A thing that stands so far from Van that no view holds both is left out: he comes first.
      const Vec2 both = glm::max(box.max, van->max) - glm::min(box.min, van->min);
      if (both.x > Screen::size().x * 0.8f || both.y > Screen::size().y * 0.7f) {
        tooFar = true;
        continue;
      }
      const Bounds room = RoomOnScreen();
      overTheWalls = overTheWalls || !room.Contains(box.min) || !room.Contains(box.max);
      if (const float share = HiddenShare(box); share > most) most = share, what = name;
    }
    if (most > 0.5f) ++faults.thingHidden;
    if (most > faults.worstShare) faults.worstShare = most, faults.worst = what;
    // His bar floats over his head.
    faults.vanHidden += HiddenShare({van->min, van->max + Vec2(0, 24)}) > 0.25f;
    // Where the view must reach for what stands far off, or for what is drawn over the walls, it may show
    // the dark beyond the room to do so.
    if (faults.frames % 10 == 0 && !tooFar && !overTheWalls && most < 0.1f) {
      ++faults.darkJudged;
      faults.dark += DarkShare() > LeastDark(*van) + 0.15f;
    }
  }
  static void Expect(const Faults& faults) {
    ASSERT_GT(faults.frames, 0) << "the fight never showed";
    EXPECT_LE(faults.thingHidden, faults.frames / 20)
        << faults.worst << " was hidden in " << faults.thingHidden << " of " << faults.frames << " frames";
    // The camera glides, and a boss that dashes past can draw it off for a moment.
    EXPECT_LE(faults.vanHidden, faults.frames / 50) << "Van was hidden in " << faults.vanHidden << " frames";
    // A boss's sweep that reaches across the room draws the view with it now and then.
    EXPECT_LE(faults.dark, (faults.darkJudged + 1) / 2)
        << "the view showed much more of the dark outside the room than it must in " << faults.dark << " of "
        << faults.darkJudged << " frames looked at";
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

// Wherever Van stands in a boss's room, in each corner and by the terminal, while the boss goes at him with
// whatever it does, the boss and what it fights with stay in view and clear of the interface, and so does
// Van with his bar, and the view shows the room rather than the dark beyond its walls.
TEST_F(BossViewTest, FromEveryCornerOfEveryBossRoomTheFightStaysInView) {
  for (const int stageId : {120, 209, 220, 309, 320, 409, 420, 520}) {
    Fight(stageId);
    hub().lifeTimer = Scene_Game::kFullTime;
    ASSERT_TRUE(RunUntil([] { return hub().IsRunning(); }));
    for (const auto& [spot, place] : Spots()) {
      SCOPED_TRACE(fmt::format("stage {}, Van in {}", stageId, spot));
      player().SetPosition(place, true);
      Faults faults;
      for (int frame = 0; frame < 4 * 60 && boss().live; ++frame) {
        Step();
        // He stands his ground, whatever pushes him.
        player().SetPosition(place, true);
        // The camera first glides over from where he stood before.
        if (frame >= 60) Judge(faults);
      }
      Expect(faults);
    }
  }
}

// Through its leaps and charges, with Van by the top wall and in the lower corners where they end, the
// boss stays in view and clear of the interface, whole from its feet to the top of its leap.
TEST_F(BossViewTest, ABossStaysInViewThroughItsLeapsAndCharges) {
  for (const int stageId : {120, 420, 520}) {
    Fight(stageId);
    hub().lifeTimer = Scene_Game::kFullTime;
    ASSERT_TRUE(RunUntil([] { return hub().IsRunning(); }));
    for (const auto& [spot, place] : Spots()) {
      if (spot == "by the terminal") continue;
      SCOPED_TRACE(fmt::format("stage {}, Van in {}", stageId, spot));
      player().SetPosition(place, true);
      Run(1);
      Faults faults;
      int charges = 0;
      State last = boss().ai->state();
      for (int frame = 0; frame < 20 * 60 && charges < 2 && boss().live; ++frame) {
        Step();
        player().SetPosition(place, true);
        const State now = boss().ai->state();
        if (std::exchange(last, now) != now && now == State::Rush) ++charges;
        if (now == State::RushReady || now == State::Rush) Judge(faults);
      }
      EXPECT_GT(charges, 0) << "it never charged";
      Expect(faults);
    }
  }
}

// Once a boss falls its wreck lies where it fell, and with Van in a corner of the room it stays in view and
// out from under the stick and the buttons.
TEST_F(BossViewTest, TheWreckOfABossStaysInViewAfterTheWin) {
  // The lower corners, where the stick and the fire button are.
  const std::pair<int, std::size_t> cases[] = {{120, 0}, {320, 1}, {420, 0}, {120, 1}, {320, 0}, {420, 1}};
  for (const auto& [stageId, corner] : cases) {
    {
      // What follows a win (its talk, its scene) is left behind with a fresh start.
      Restart();
      Fight(stageId);
      hub().lifeTimer = Scene_Game::kFullTime;
      ASSERT_TRUE(RunUntil([] { return hub().IsRunning(); }));
      const auto [spot, place] = Spots()[corner];
      SCOPED_TRACE(fmt::format("stage {}, Van in {}", stageId, spot));
      player().SetPosition(place, true);
      Run(1.5f);
      boss().Die();
      Faults faults;
      for (int frame = 0; frame < 5 * 60; ++frame) {
        Step();
        if (!boss().hide && frame > 60) Judge(faults);
      }
      Expect(faults);
    }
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

// Eve's guns line the rims of her arena, and some stand where the thumbs rest, as no view of it can help: the
// controls turn see-through over them, and come back once nothing of the fight lies beneath.
TEST_F(BossViewTest, TheControlsTurnSeeThroughOverEvesGuns) {
  Fight(620);
  auto& eve = static_cast<EveBossAI&>(*boss().ai);
  const Node& fireButton = hub().rightButtonGroup->node();
  const auto drawnOpacity = [&] {
    float alpha = 1;
    for (const Node* at = &fireButton; at; at = at->parent()) {
      if (const FadeGroup* group = at->Get<FadeGroup>()) alpha *= group->alpha;
    }
    return alpha;
  };
  int under = 0, underAndOpaque = 0, clear = 0, clearAndFaded = 0;
  for (int phase = 1; phase <= 2; ++phase) {
    ASSERT_TRUE(RunUntil([&] { return eve.phase() == phase && eve.pattern() == 1; }, 90));
    (void)RunUntil(
        [&] {
          const std::vector<Bounds> controls = {
              Canvas::ScreenBounds(*hub().canvasGroup->node().Find("Controls/joystick/Base")),
              Canvas::ScreenBounds(fireButton)};
          bool anyUnder = false;
          for (const Node* cannon : eve.WhatItFightsWith()) {
            const std::optional<Bounds> seen = Seen(*cannon);
            anyUnder |=
                seen && std::ranges::any_of(controls, [&](const Bounds& c) { return c.Overlaps(*seen); });
          }
          const float alpha = drawnOpacity();
          if (anyUnder) {
            ++under;
            underAndOpaque += alpha > 0.5f;
          } else {
            ++clear;
            clearAndFaded += alpha < 0.9f;
          }
          return eve.phase() != phase || !boss().live;
        },
        60);
    boss().SetHp(boss().maxHp / 2 - 1);
  }
  EXPECT_GT(under, 300);
  EXPECT_LT(underAndOpaque, under / 10);
  EXPECT_LT(clearAndFaded, clear / 4);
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
