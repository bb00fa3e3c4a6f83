#include "battle/Scene_Game.h"
#include "core/controls/PressingButton.h"
#include "core/utility/Hierarchy.h"
#include "data/tables/ResourceEquipment.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "screens/hud/Gauge.h"
#include "screens/hud/GetInstantItemPanel.h"
#include "screens/lobby/AchievementToast.h"
#include "screens/story/SayBalloon.h"
#include "support/BossFixture.h"
#include "units/DroneUnit.h"
#include "units/NPCUnit.h"
#include "units/UnitController.h"
#include "units/damage/BuffManager.h"

namespace df {
namespace {

constexpr int kFireChamber = 1201;
constexpr int kEve = 620;

// What lies over a fight: the notices that come and go, the tints that hits and statuses lay on a boss, and
// what hovers about Van's health bar.
class FightOverlaysTest : public BossFixture {
 protected:
  static Bounds OnScreen(const Node& body) {
    return hub().mainCamera->WorldToScreen().Apply(Utility::DrawnArea(body));
  }

  /// How far the boss's picture is drawn from its own colours: 0 untinted, 1 wholly another colour.
  static float TintOfBoss() {
    float furthest = 0;
    for (const SpriteRenderer* sprite : boss().controller->sprites) {
      if (sprite)
        furthest = std::max({furthest, 1 - sprite->color.r, 1 - sprite->color.g, 1 - sprite->color.b});
    }
    return furthest;
  }

  /// Through Eve's introduction, to where the fight begins.
  void FightEve() {
    Fight(kEve);
    ASSERT_TRUE(RunUntil([] { return hub().IsRunning() && hub().attackButton->enabled(); }, 10));
  }
};

// Under steady fire from a gun with each chamber, Eve wears what it lays on her between the volleys and
// through the reloads (a burn, acid, a slow), and flashes in its colour with the hits and the ticks; still,
// her own colours show in most frames, and no flash turns her into a shape of another colour.
TEST_F(FightOverlaysTest, ABossUnderFireAndItsStatusesShowsItsOwnColoursInMostFrames) {
  // Each chamber at its last level, and the status it lays on its target.
  const std::pair<int, const char*> chambers[] = {
      {1200, "Slow"}, {kFireChamber, "TickDamage"}, {1202, "TickDamage"}, {1203, "Slow"}, {1204, nullptr}};
  for (const auto& [chamber, status] : chambers) {
    SCOPED_TRACE(fmt::format("chamber {}", chamber));
    Restart();
    FightEve();
    Equip(chamber, 10);
    Hold(Key::Space);
    int frames = 0, wearing = 0, readable = 0;
    float strongest = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
      Step();
      if (!hub().IsRunning()) continue;
      ++frames;
      wearing += status && boss().buffManager->Has(status);
      const float tint = TintOfBoss();
      readable += tint <= 0.2f;
      strongest = std::max(strongest, tint);
    }
    Release(Key::Space);
    if (status) {
      EXPECT_GT(wearing, frames / 2) << "she hardly wore " << status;
    }
    EXPECT_GT(strongest, 0.2f) << "no hit shows";
    EXPECT_LE(strongest, 0.45f) << "a flash turns her into a flat shape";
    EXPECT_GE(readable, frames * 3 / 4) << "tinted in " << frames - readable << " of " << frames << " frames";
  }
}

// Items picked up and an award won in the middle of a boss's fight are announced, each where it lies clear of
// the boss's drawn body, of Van's and of the middle of the view.
TEST_F(FightOverlaysTest, NoticesDuringABossFightLandClearOfTheBossAndOfVan) {
  const Bounds screen{Vec2(0), Screen::size()};
  const Bounds middle = Bounds::Around(screen.center(), screen.size() * Vec2(0.5f, 0.4f));
  for (const int stageId : {kEve, 120, 209, 220, 309, 320, 409, 420, 520}) {
    SCOPED_TRACE(fmt::format("stage {}", stageId));
    Restart();
    if (stageId == kEve) {
      FightEve();
    } else {
      Fight(stageId);
      ASSERT_TRUE(RunUntil([] { return hub().IsRunning(); }));
    }
    hub().lifeTimer = Scene_Game::kFullTime;
    GetInstantItemPanel& item = *hub().getInstantItemPanel;
    AchievementToast& award = *AchievementToast::Instance;
    int itemShown = 0, awardShown = 0;
    for (int round = 0; round < 3; ++round) {
      item.Show(*ResourceEquipment::Get(9009));
      award.Show(1);
      for (int frame = 0; frame < 6 * 60 && boss().live; ++frame) {
        Step();
        for (const auto& [notice, shown] :
             {std::pair{&item.node(), &itemShown}, {&award.node(), &awardShown}}) {
          if (notice->Get<FadeGroup>()->alpha <= 0) continue;
          ++*shown;
          const Bounds box = Canvas::ScreenBounds(*notice);
          ASSERT_FALSE(box.Overlaps(OnScreen(*boss().unitBody)))
              << notice->name << " over the boss, frame " << frame;
          ASSERT_FALSE(box.Overlaps(OnScreen(*player().unitBody))) << notice->name << " over Van";
          ASSERT_FALSE(box.Overlaps(middle)) << notice->name << " in the middle";
        }
      }
    }
    EXPECT_GT(itemShown, 3 * 60) << "the item's notice hardly came";
    EXPECT_GT(awardShown, 3 * 60) << "the award hardly came";
  }
}

// Van walks about by a terminal that has news and talks, up to it from in front and from behind, past it and
// round it, with Yorx trailing him: neither Yorx nor the terminal's "…" nor its balloon ever lies over his
// health bar.
TEST_F(FightOverlaysTest, YorxAndATerminalsMarkStayOffVansHealthBar) {
  constexpr int kTerminal = 31005;
  EnterArena();
  NPCUnit* terminal = hub().SpawnNPC(kTerminal, {0, 0, 0});
  ASSERT_TRUE(terminal);
  Step();
  ASSERT_TRUE(terminal->questMark->node().activeInHierarchy()) << "no news to show";
  const DroneUnit& yorx = *hub().drone;
  // From where he sets out, which keys he holds, and for how long.
  struct Walk {
    Vec2 from;
    std::vector<Key> keys;
    float seconds;
  };
  const Walk walks[] = {{{0, -90}, {Key::UpArrow}, 1.2f},
                        {{0, 90}, {Key::DownArrow}, 1.2f},
                        {{-90, -12}, {Key::RightArrow}, 1.5f},
                        {{90, -24}, {Key::LeftArrow}, 1.5f},
                        {{-90, 12}, {Key::RightArrow}, 1.5f},
                        {{-60, -80}, {Key::UpArrow, Key::RightArrow}, 1.2f},
                        {{60, -80}, {Key::UpArrow, Key::LeftArrow}, 1.2f},
                        {{0, -150}, {Key::UpArrow}, 2.f}};
  int frames = 0;
  for (const Walk& walk : walks) {
    SCOPED_TRACE(fmt::format("from {} {}", walk.from.x, walk.from.y));
    player().SetPosition(walk.from, true);
    Run(1);
    terminal->Say("점검 중입니다.");
    for (const Key key : walk.keys) Hold(key);
    for (int frame = 0; frame < walk.seconds * 60; ++frame, ++frames) {
      Step();
      const Bounds bar = UiRect::Of(player().hpGauge->node())->BoundsIn(nullptr);
      ASSERT_FALSE(bar.Overlaps(Utility::DrawnArea(yorx.node()))) << "Yorx on the bar, frame " << frame;
      if (terminal->questMark->node().activeInHierarchy()) {
        ASSERT_FALSE(bar.Overlaps(terminal->questMark->rect().BoundsIn(nullptr))) << "the mark on the bar";
      }
      if (const Node& balloon = terminal->sayBalloon->node(); balloon.activeInHierarchy()) {
        // From the tip of its tail up.
        Bounds drawn = terminal->sayBalloon->box->BoundsIn(nullptr);
        drawn.min.y = balloon.worldPosition().y;
        ASSERT_FALSE(bar.Overlaps(drawn)) << "the balloon on the bar";
      }
    }
    for (const Key key : walk.keys) Release(key);
  }
  EXPECT_GT(frames, 10 * 60);
}

}  // namespace
}  // namespace df
