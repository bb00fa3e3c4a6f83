#include <set>

#include "battle/Warp.h"
#include "core/controls/VariableJoystick.h"
#include "core/utility/Hierarchy.h"
#include "engine/render/SpriteRenderer.h"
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

TEST_F(ReachTest, EveryBoxAndPersonStopsHimBesideItWithTheButtonAlreadyShowing) {
  // Half of Van's width, without his gun and pack: the button comes about that far before he stops, to within
  // a frame's walk.
  constexpr float kHalfWidth = 9.5f;
  constexpr float kSpare = kHalfWidth - 2.5f;
  constexpr int kFirstRow = 90301;
  const std::vector<std::string> bodies = AddFriendlyBodies(kFirstRow);
  ASSERT_GE(bodies.size(), 8U);
  EnterArena();
  const Approach approaches[] = {{{-70, 0}, {1, 0}},       {{70, 0}, {-1, 0}},      {{0, -70}, {0, 1}},
                                 {{0, 70}, {0, -1}},       {{-70, 10}, {1, 0}},     {{70, -10}, {-1, 0}},
                                 {{10, -70}, {0, 1}},      {{-10, 70}, {0, -1}},    {{-70, 0}, {1, 0}, true},
                                 {{0, -70}, {0, 1}, true}, {{0, 70}, {0, -1}, true}};
  int id = kFirstRow;
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    NPCUnit* npc = hub().SpawnNPC(id++, {0, 0, 0});
    ASSERT_TRUE(npc);
    for (const Approach& approach : approaches) {
      SCOPED_TRACE(fmt::format("from {} {}{}", approach.from.x, approach.from.y,
                               approach.byFinger ? " by finger" : ""));
      player().SetPosition(approach.from, true);
      Step();
      float offeredAt = INFINITY;
      Walk(approach, 1.2f, [&] {
        if (hub().nearNpc() == npc && std::isinf(offeredAt)) offeredAt = glm::length(Vec2(player().pos()));
      });
      // He neither walks onto it nor slides round it: he stops against its side, with the button showing.
      const float stop = glm::length(Vec2(player().pos()));
      EXPECT_GE(stop, 2 * kHalfWidth);
      EXPECT_EQ(hub().nearNpc(), npc);
      EXPECT_GE(offeredAt - stop, kSpare)
          << "the button came only " << offeredAt - stop << " before he stopped";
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
