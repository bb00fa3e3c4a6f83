/*
 * Checks the life cycle of nodes and components, handles, owned callbacks, routines, scene loading
 * and reparenting. Most tests create probes, advance the game by frames or seconds, and then read
 * the shared trace, a counter or the logged errors. Destroying is asked for at one point and
 * carried out at the end of the frame, and many expectations rest on that gap.
 */
#include <gmock/gmock.h>

#include "engine/Probe.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "support/Harness.h"

namespace df {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SceneTest : public testing::Test {
 protected:
  // Markup can name Probe only once it is registered. The harness is a member, so it is already
  // built when this body runs.
  SceneTest() { Service<ComponentRegistry>().Add<Probe>(); }

  static Probe& MakeProbe(std::string name, Node* parent = nullptr) {
    return Scene::CreateNode(std::move(name), parent).Add<Probe>();
  }

  Harness game;
};

// Has no end of its own and stops when its owner ends it. It waits before it counts, and the
// counter must outlive it.
Routine CountEvery(float seconds, int* count) {
  for (;;) {
    co_await Seconds(seconds);
    ++*count;
  }
}

TEST_F(SceneTest, ComponentsLiveThroughTheirStepsInOrder) {
  Node& a = game.Spawn(
      R"(<Node name="a" active="false"><Probe/><Node name="b"><Probe enabled="false"/></Node></Node>)");
  game.Step();
  // Under an inactive node nothing wakes, not even the child that is active itself.
  EXPECT_THAT(Probe::TakeTrace(), IsEmpty());

  a.SetActive(true);
  // b's probe is disabled: it wakes with its node but is not enabled, and so gets no Start or
  // updates below.
  EXPECT_THAT(Probe::TakeTrace(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake"));
  game.Step();
  EXPECT_THAT(Probe::TakeTrace(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));

  a.SetActive(false);
  a.SetActive(true);
  // The frame still runs in full for a destroyed node, so its updates come before OnDisable and
  // OnDestroy. Start does not come a second time, and b, which was never enabled, gets OnDestroy
  // alone.
  a.Destroy();
  game.Step();
  EXPECT_THAT(Probe::TakeTrace(), ElementsAre("a.OnDisable", "a.OnEnable", "a.FixedUpdate", "a.Update",
                                              "a.LateUpdate", "a.OnDisable", "a.OnDestroy", "b.OnDestroy"));
}

TEST_F(SceneTest, HandleEmptiesAtTheEndOfTheFrameAndNeverMeansAnotherObject) {
  const Handle probe = &MakeProbe("a");
  probe->node().Destroy();
  // Destroy has been called, but the object lives until the frame ends.
  EXPECT_TRUE(probe);
  game.Step();
  // New probes may land in the memory just freed. The old handle must stay empty all the same.
  for (int i = 0; i < 10; ++i) MakeProbe("successor");
  EXPECT_FALSE(probe);
  EXPECT_THROW(probe->SetSpeed(1), Error);
}

TEST_F(SceneTest, DeferredWorkEndsWithItsOwner) {
  Probe& owner = MakeProbe("a");
  int calls = 0;
  const Action callback = owner.Owned([&] { ++calls; });
  Event<> event;
  event.Add(callback);
  owner.StartRoutine(CountEvery(0.1f, &calls));
  owner.node().Destroy();
  game.Run(1);
  // Called directly and through the event, to show that the wrapped function goes quiet with its
  // owner however it is reached.
  callback();
  event();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Service<Routines>().count(), 0);
}

TEST_F(SceneTest, RoutinesWaitScaledTimeAndEndWhenTheirNodeIsHidden) {
  Probe& owner = MakeProbe("a");
  int count = 0;
  owner.StartRoutine(CountEvery(0.25f, &count));
  game.Run(1);
  EXPECT_EQ(count, 4);
  Time::SetScale(0.5f);
  game.Run(1);
  // At half speed one second holds 0.5 of game time, which is two more waits of 0.25.
  EXPECT_EQ(count, 6);
  owner.node().SetActive(false);
  // Showing the node again does not bring the routine back.
  owner.node().SetActive(true);
  game.Run(1);
  EXPECT_EQ(count, 6);
}

TEST_F(SceneTest, PhysicsStepsFollowTheTimeScaleAndKeepTheirLength) {
  MakeProbe("a").hook = [](std::string_view step) {
    if (step == "FixedUpdate") {
      EXPECT_FLOAT_EQ(Time::delta(), Time::kStep);
    }
  };
  // Over 60 frames the scale changes how many physics steps run, for example two a frame at scale
  // 2, but not how long each one is.
  for (const auto& [scale, steps] : {std::pair{1.f, 60}, {0.25f, 15}, {2.f, 120}, {0.f, 0}}) {
    Time::SetScale(scale);
    game.Step(60);
    EXPECT_EQ(std::ranges::count(Probe::TakeTrace(), "a.FixedUpdate"), steps) << scale;
  }
}

TEST_F(SceneTest, FailingCallbackIsLoggedAndTheFrameGoesOn) {
  MakeProbe("faulty").hook = [](std::string_view step) {
    if (step == "Update") throw Error("boom");
  };
  MakeProbe("sound");
  game.Step();
  EXPECT_THAT(Probe::TakeTrace(), Contains("sound.Update"));
  // The log line names the component, the callback and the node as well as the message.
  EXPECT_THAT(game.TakeErrors(), ElementsAre(AllOf(HasSubstr("Probe::Update on faulty"), HasSubstr("boom"))));
}

TEST_F(SceneTest, CallbacksMayReshapeTheSceneWhileItIsBeingDestroyed) {
  Probe& parent = MakeProbe("parent");
  const Handle child = &MakeProbe("child", &parent.node());
  const Handle bystander = &MakeProbe("bystander");
  parent.hook = [&](std::string_view step) {
    if (step != "OnDestroy") return;
    // The child was told to go twice and its parent once, yet its handle must hold while callbacks
    // of the same round run.
    EXPECT_TRUE(child);
    bystander->node().Destroy();
    MakeProbe("heir");
  };
  child->DestroyComponent();
  child->node().Destroy();
  parent.node().Destroy();
  game.Step();
  EXPECT_FALSE(child || bystander);
  // The heir, made during the destruction, is what remains. The bystander, destroyed from inside a
  // callback, went in the same step.
  EXPECT_EQ(Scene::Get().root().childCount(), 1);
}

TEST_F(SceneTest, LoadingKeepsOnlySurvivorsAndAFaultySceneChangesNothing) {
  game.AddFile("Scenes/Next.xml",
               R"(<Scene><Node name="x"><Probe partner="y"/></Node><Node name="y"><Probe/></Node></Scene>)");
  game.AddFile("Scenes/Faulty.xml", "<Scene>\n<Node><Nonsense/></Node></Scene>");
  const Handle kept = &MakeProbe("kept");
  const Handle lost = &MakeProbe("lost");
  Scene::Get().KeepAcrossLoads(kept->node());
  // Bound to the scene's lifetime, so it shows whether the old scene has ended.
  const Action sceneWork = Scene::Get().lifetime().Owned([] {});

  game.LoadScene("Faulty");
  EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Scenes/Faulty.xml:2")));
  // The faulty file was refused before anything of the running scene was given up.
  EXPECT_TRUE(lost && sceneWork);

  game.LoadScene("Next");
  EXPECT_TRUE(kept);
  EXPECT_FALSE(lost || sceneWork);
  EXPECT_EQ(game.Find<Probe>("x").partner, &game.Find<Probe>("y"));
}

TEST_F(SceneTest, ReparentingKeepsThePlaceInTheWorldUnderAMirroredParent) {
  Node& parent = game.Spawn(R"(<Node position="10 20 3" rotation="90" scale="-2 2"/>)");
  Node& node = game.Spawn(R"(<Node position="5 6 1" rotation="30"/>)");
  node.SetParent(&parent, true);
  EXPECT_LT(glm::distance(node.worldPosition(), Vec3(5, 6, 1)), 1e-4f);
  EXPECT_NEAR(node.worldRotation(), 30, 1e-4f);
  // The child must take on a scale that undoes the parent's mirroring and doubling.
  EXPECT_EQ(node.worldScale(), Vec2(1));

  parent.SetPosition(Vec2(11, 20));
  // Moving the parent by 1 moves the child from 5 to 6, so it really hangs below it now.
  EXPECT_NEAR(node.worldPosition().x, 6, 1e-4f);
  // The node is already a child of parent, so this would close a circle.
  EXPECT_THROW(parent.SetParent(&node, false), Error);
  node.SetPosition(Vec2(NAN, 0));
  EXPECT_EQ(game.TakeErrors().size(), 1);
  // The bad position was logged and not taken over.
  EXPECT_TRUE(IsFinite(node.position()));
}

TEST(RandomTest, OneSeedGivesOneSequence) {
  const auto draws = [](std::uint64_t seed) {
    // Starts a fresh game with the seed, and has to stay alive while the numbers are drawn.
    const Harness game(seed);
    return std::tuple(Random::Range(0, 1 << 30), Random::Value(), Random::Fork().Next());
  };
  EXPECT_EQ(draws(7), draws(7));
  EXPECT_NE(draws(7), draws(8));
}

}  // namespace
}  // namespace df
