#include <set>

#include "battle/Warp.h"
#include "core/controls/VariableJoystick.h"
#include "core/utility/Hierarchy.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/story/DialogPanel.h"
#include "support/BattleFixture.h"
#include "units/NPCUnit.h"

namespace df {
namespace {

/// What Van meets as a player walks him up to things.
class ReachTest : public BattleFixture {
 protected:
  /// A way of walking: a key held, or a finger on the stick pushed that way.
  struct Approach {
    Vec2 from;
    Vec2 way;
    bool byFinger = false;
  };

  void Walk(const Approach& approach, float seconds, const std::function<void()>& eachFrame) {
    const Key key = approach.way.x > 0   ? Key::RightArrow
                    : approach.way.x < 0 ? Key::LeftArrow
                    : approach.way.y > 0 ? Key::UpArrow
                                         : Key::DownArrow;
    const Vec2 stick = CenterOf(hub().joystick->background->node());
    approach.byFinger ? Touch(0, stick) : Hold(key);
    if (approach.byFinger) {
      Step();
      Touch(0, stick + approach.way * 60.f);
    }
    for (int frame = 0; frame < seconds * 60; ++frame) {
      Step();
      eachFrame();
    }
    approach.byFinger ? Lift(0, stick + approach.way * 60.f) : Release(key);
    Step(2);
  }
};

// The button comes in the frame in which Van's drawn body (gun and pack included) first touches the box's or
// the person's, from every side, with the keys or the stick, and it is still there when he stops against
// them.
TEST_F(ReachTest, TheButtonComesAtFirstTouchOfTheDrawnBodiesFromEverySide) {
  constexpr float kHalfWidth = 9.5f;
  constexpr int kFirstRow = 90301;
  const std::vector<std::string> bodies = AddFriendlyBodies(kFirstRow);
  ASSERT_GE(bodies.size(), 8U);
  GoToStage(kSafeRoom);  // The walks take longer than a countdown.
  const Approach approaches[] = {
      {{-70, 0}, {1, 0}},       {{70, 0}, {-1, 0}},       {{0, -70}, {0, 1}},       {{0, 70}, {0, -1}},
      {{-70, 10}, {1, 0}},      {{70, -10}, {-1, 0}},     {{10, -70}, {0, 1}},      {{-10, 70}, {0, -1}},
      {{-70, 0}, {1, 0}, true}, {{70, 0}, {-1, 0}, true}, {{0, -70}, {0, 1}, true}, {{0, 70}, {0, -1}, true}};
  int id = kFirstRow;
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    NPCUnit* npc = hub().SpawnNPC(id++, {0, 0, 0});
    ASSERT_TRUE(npc);
    const auto touching = [npc] {
      const Bounds van = Utility::DrawnArea(*player().unitBody), them = Utility::DrawnArea(*npc->unitBody);
      return glm::length(glm::max(glm::max(them.min - van.max, van.min - them.max), Vec2(0))) < 1;
    };
    for (const Approach& approach : approaches) {
      SCOPED_TRACE(fmt::format("from {} {}{}", approach.from.x, approach.from.y,
                               approach.byFinger ? " by finger" : ""));
      player().SetPosition(approach.from, true);
      Step();
      int frame = 0, touchedAt = -1, offeredAt = -1, withdrawn = 0;
      Walk(approach, 1.2f, [&] {
        ++frame;
        if (touchedAt < 0 && touching()) touchedAt = frame;
        if (offeredAt < 0 && hub().nearNpc() == npc) offeredAt = frame;
        if (offeredAt >= 0 && hub().nearNpc() != npc) ++withdrawn;
      });
      ASSERT_GE(touchedAt, 0) << "he never touched it";
      // The hub looks before this frame's animation has moved the arms: a frame's difference either way.
      EXPECT_NEAR(offeredAt, touchedAt, 1);
      EXPECT_EQ(withdrawn, 0) << "the button came and went while he stood there";
      // He neither walks onto it nor slides round it: he stops against its side, with the button showing, and
      // it stays while he stands there, narrower than he walks.
      EXPECT_GE(glm::length(Vec2(player().pos())), 2 * kHalfWidth);
      Run(0.5f);
      EXPECT_EQ(hub().nearNpc(), npc);
    }
    npc->node().Destroy();
    hub().npcs.clear();
    Step();
  }
}

// Van is taller than anyone he talks to: in front of them he is drawn see-through while they are in reach,
// and whole again beside them or once he has left.
TEST_F(ReachTest, InFrontOfWhomeverHeCanTalkToVanIsSeeThrough) {
  constexpr int kFirstRow = 90401;
  const std::vector<std::string> bodies = AddFriendlyBodies(kFirstRow);
  const auto guard = std::ranges::find(bodies, "Npc_Guard");
  ASSERT_NE(guard, bodies.end());
  EnterArena();
  NPCUnit* npc = hub().SpawnNPC(kFirstRow + static_cast<int>(guard - bodies.begin()), {0, 0, 0});
  ASSERT_TRUE(npc);
  const auto opacity = [] {
    float least = 1;
    for (const SpriteRenderer* sprite : Utility::DrawnSprites(player().node()))
      least = std::min(least, sprite->color.a);
    return least;
  };
  const struct {
    Approach approach;
    bool seeThrough;
  } cases[] = {{{{0, -70}, {0, 1}}, true}, {{{-70, 0}, {1, 0}}, false}, {{{0, 70}, {0, -1}}, false}};
  for (const auto& [approach, seeThrough] : cases) {
    SCOPED_TRACE(fmt::format("from {} {}", approach.from.x, approach.from.y));
    player().SetPosition(approach.from, true);
    Run(0.3f);
    Walk(approach, 1.2f, [] {});
    Run(0.3f);
    ASSERT_EQ(hub().nearNpc(), npc);
    EXPECT_EQ(opacity() < 0.6f, seeThrough) << opacity();
    Walk({Vec2(player().pos()), -approach.way}, 0.8f, [] {});
    Run(0.3f);
    EXPECT_EQ(opacity(), 1);
  }
}

// While the boss of a room lives, the terminal beside it takes no press: Space fires, as the player fights.
// Once the boss falls, the same press opens the terminal's lines.
TEST_F(ReachTest, NothingInABossRoomAnswersWhileTheBossLives) {
  constexpr int kBoss = 90501, kTerminal = 31005;
  AddRows("Units", fmt::format("<Unit ID='{}'><Prefab>Intern</Prefab><Boss>true</Boss><Hp>100</Hp>"
                               "<Movable>false</Movable></Unit>",
                               kBoss));
  EnterArena();
  EnemyUnit& boss = SpawnEnemy(kBoss, {200, 100});
  NPCUnit* terminal = hub().SpawnNPC(kTerminal, {0, 0, 0});
  ASSERT_TRUE(terminal);
  player().SetPosition({-60, 0}, true);
  Walk({{-60, 0}, {1, 0}}, 1.f, [] {});
  const int rounds = player().GetBulletCount();
  Press(Key::Space);
  Run(0.3f);
  EXPECT_FALSE(hub().npcButton->active());
  EXPECT_FALSE(hub().dialogPanel->node().active());
  EXPECT_LT(player().GetBulletCount(), rounds) << "Space fires at the boss";

  boss.Die();
  Run(1);
  EXPECT_EQ(hub().nearNpc(), terminal);
  Press(Key::Space);
  EXPECT_TRUE(RunUntil([] { return hub().dialogPanel->node().active(); }, 2));
}

// The press that closes a talk neither opens it again nor fires: the button comes back, and the gun answers,
// only once that key has been let go; and a player who presses on, as people mash through lines, opens
// nothing until the keys have been quiet for a moment.
TEST_F(ReachTest, ThePressThatClosesATalkIsSpentOnTheClose) {
  constexpr int kGuard = 31103;
  EnterArena();
  NPCUnit* guard = hub().SpawnNPC(kGuard, {0, 0, 0});
  ASSERT_TRUE(guard);
  player().SetPosition({-60, 0}, true);
  Walk({{-60, 0}, {1, 0}}, 1.f, [] {});
  ASSERT_EQ(hub().nearNpc(), guard);
  const auto dialogue = [] { return hub().dialogPanel->node().active(); };
  // Through every line, the last press held.
  const auto closeHolding = [this](Key key) {
    for (int press = 0; press < 20 && hub().dialogPanel->script(); ++press) {
      Hold(key);
      Step(3);
      if (!hub().dialogPanel->script()) break;
      Release(key);
      Step(3);
    }
  };
  for (const Key key : {Key::Space, Key::Return}) {
    SCOPED_TRACE(key == Key::Space ? "Space" : "Enter");
    Press(Key::Space);
    ASSERT_TRUE(RunUntil(dialogue, 1));
    closeHolding(key);
    const int rounds = player().GetBulletCount();
    for (int frame = 0; frame < 60; ++frame) {
      Step();
      EXPECT_FALSE(hub().npcButton->active() && !dialogue()) << "the button came back under the held key";
    }
    EXPECT_FALSE(dialogue());
    EXPECT_EQ(player().GetBulletCount(), rounds);
    Release(key);
    // Quick presses, and then the two a second of someone pressing on at leisure.
    for (int press = 0; press < 12; ++press) {
      Press(key);
      press < 8 ? Step(4) : Run(0.45f);
      EXPECT_FALSE(dialogue()) << "a mashed press opened the lines again";
    }
    Run(1.1f);
    EXPECT_TRUE(hub().npcButton->active());
  }

  // Lines before a fight, with nobody in reach: the gun waits for the release as well.
  player().SetPosition({-100, 0}, true);
  Step(2);
  hub().ShowDialog(1103, false, 0);
  ASSERT_TRUE(RunUntil(dialogue, 1));
  Run(0.3f);
  closeHolding(Key::Space);
  ASSERT_FALSE(hub().dialogPanel->script());
  const int rounds = player().GetBulletCount();
  Run(1);
  EXPECT_EQ(player().GetBulletCount(), rounds) << "the closing press fired";
  Release(Key::Space);
  Step(2);
  Press(Key::Space);
  Run(0.3f);
  EXPECT_LT(player().GetBulletCount(), rounds);
}

TEST_F(ReachTest, APadTakesWhoeverStandsOnItOnceItOpensAndTheBattleRuns) {
  AddRows("Stages", "<Stage ID='9002'><Map>Arena</Map></Stage>");
  const std::function<void(Warp&)> ways[] = {
      [](Warp& gate) { gate.Set(true); },
      [this](Warp& gate) {
        hub().SetPaused(true);
        gate.Set(true);
        Run(0.3f);
        EXPECT_FALSE(hub().loadingNextStage()) << "a paused battle changes no stage";
        hub().SetPaused(false);
      },
  };
  for (const auto& open : ways) {
    EnterArena();
    Warp& gate = *hub().warps[0];
    player().SetPosition(Vec2(gate.node().worldPosition()) + Vec2(20, -6), true);
    Run(0.3f);
    ASSERT_FALSE(hub().loadingNextStage());
    open(gate);
    Run(0.3f);
    EXPECT_TRUE(hub().loadingNextStage());
    ASSERT_TRUE(RunUntil([] { return !hub().loadingNextStage(); }));
  }
}

}  // namespace
}  // namespace df
