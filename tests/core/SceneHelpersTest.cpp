/*
 * Covers small scene components that share little but their setting: camera, contact reports,
 * pools, timed removal, sprite ordering, asset lookup and deep links. Each test spawns a node from
 * markup, lets frames pass and looks at the outcome. Where a frame count or a time matters, the
 * expected values follow from steps of a sixtieth of a second.
 */
#include <gmock/gmock.h>

#include "core/DeepLinks.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/camera/FollowCamera.h"
#include "core/effects/FoolSpriteOutline.h"
#include "core/effects/TimedRemoval.h"
#include "core/pools/InstancePool.h"
#include "core/pools/PooledList.h"
#include "core/pools/SimpleAudioPool.h"
#include "core/scene/ColliderCallback.h"
#include "core/scene/ObjectSelector.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Harness.h"

namespace df {
namespace {

using testing::ElementsAre;

TEST(FollowCameraTest, GlidesWithinBoundsZoomsAndShakesBack) {
  Harness game;
  Node& node = game.Spawn(R"(<Node><Camera/>
    <FollowCamera camera="." boundX="true" minBounds="-50 0" maxBounds="50 0" offset="0 10"/></Node>)");
  auto& follower = node.Require<FollowCamera>();
  // With false the size is only a goal; the camera glides to 90 once there is a target to follow.
  follower.SetSize(90, false);
  game.Run(1);
  EXPECT_EQ(follower.camera->orthographicSize, 180) << "nothing moves without a target";

  follower.SetTarget(&game.Spawn(R"(<Node position="200 100"/>)"), false);
  game.Step();
  // The target's x of 200 is held to the bound of 50, and one frame covers 3/60 of the way there:
  // 2.5.
  EXPECT_NEAR(node.position().x, 50 * 3 / 60.f, 1e-3f);
  game.Run(6);
  // Only x is bounded, so y follows the target freely: 100 plus the offset of 10.
  EXPECT_EQ(node.position(), Vec3(50, 110, 0));
  EXPECT_EQ(follower.camera->orthographicSize, 90);

  // Shakes x alone; y must stay at 110, and x must return to exactly 50 afterwards.
  follower.Shake(10, true, false, 2);
  game.Step(2);
  EXPECT_GT(node.position().x, 55);
  EXPECT_EQ(node.position().y, 110);
  game.Run(0.5f);
  EXPECT_EQ(node.position().x, 50);
}

struct ContactCounter : Object, ColliderCallback::ICollider2D {
  void OnTriggerEnter2DCallback(ColliderCallback&, Collider&) override { ++enters; }
  void OnTriggerStay2DCallback(ColliderCallback&, Collider&) override { ++stays; }
  void OnTriggerExit2DCallback(ColliderCallback&, Collider&) override {}
  int enters = 0, stays = 0;
};

TEST(ColliderCallbackTest, ReportsEachNodeOncePerTimedShowing) {
  Harness game;
  // Two colliders on one node overlap the hit box, so without the check for earlier callbacks one
  // showing would count two enters.
  game.Spawn(R"(<Node layer="Enemy"><Body/><CircleCollider radius="5"/><CircleCollider radius="6"/></Node>)");
  auto& hitBox =
      game.Spawn(R"(<Node><CircleCollider radius="9" isTrigger="true"/><ColliderCallback/></Node>)")
          .Require<ColliderCallback>();
  ContactCounter owner;
  hitBox.Init(&owner, 0.2f);
  hitBox.SetCheckAlreadyCallbacked(true);
  game.Run(0.5f);
  // Until Show is called, the overlap is not reported.
  EXPECT_EQ(owner.enters, 0);

  for (int showing = 1; showing <= 2; ++showing) {
    // Passing -1 falls back to the 0.2 seconds given to Init: the box is still active after 0.15
    // and gone by 0.3. A new showing forgets the nodes already reported, so the same enemy counts
    // again.
    hitBox.Show(-1);
    game.Run(0.15f);
    EXPECT_TRUE(hitBox.node().active());
    game.Run(0.15f);
    EXPECT_FALSE(hitBox.node().active());
    EXPECT_EQ(owner.enters, showing);
  }
  // Stays are not held to one per showing; that would give only 2 here.
  EXPECT_GT(owner.stays, 10);
}

TEST(PoolTest, InstancesAreReusedOldestFirst) {
  Harness game;
  auto& pool = game.Spawn(R"(<Node><InstancePool template="Row" initSize="2"/><Node name="Row"/></Node>)")
                   .Require<InstancePool>();
  Node& first = pool.Rent();
  Node& second = pool.Rent();
  // The pool starts with two instances, so the third is made on demand, and it is handed out
  // without a parent.
  EXPECT_FALSE(pool.Rent().parent());
  second.SetActive(true);
  pool.Return(second);
  pool.Return(first);
  EXPECT_FALSE(second.active());
  // The second was returned first and therefore comes out first: the pool is a queue, not a stack.
  EXPECT_EQ(&pool.Rent(), &second);
  const std::string name = pool.node().name;
  pool.node().name = "Renamed";
  // The count is put after the name the pool had at the start, so the renaming in between is lost.
  pool.RefreshName(3);
  EXPECT_EQ(pool.node().name, name + " (3)");
  EXPECT_THROW(game.Spawn("<Node><InstancePool/></Node>").Require<InstancePool>().Rent(), Error);
}

TEST(PoolTest, PooledListRefusesMoreThanItHas) {
  // The pool holds two sevens, and with the list's 1 and 2 there are four values in all, which is
  // why asking for 5 throws.
  PooledList<int> pool(2, 7);
  std::vector list{1, 2};
  // Shrinking to one gives back the 1 and keeps the 2. Growing to four then appends from the front
  // of the pool: 7, 7 and last the returned 1.
  pool.Rent(1, list);
  pool.Rent(4, list);
  EXPECT_THAT(list, ElementsAre(2, 7, 7, 1));
  EXPECT_THROW(pool.Rent(5, list), Error);
}

TEST(PoolTest, SoundPlayerComesBackWhenItsClipEnds) {
  Harness game;
  auto& pool = game.Spawn(R"(<Node><SimpleAudioPool sourceTemplate="Player"/>
    <Node name="Player" active="false"><AudioSource/><SimpleAudioSource/></Node></Node>)")
                   .Require<SimpleAudioPool>();
  auto& source = pool.Rent();
  source.Set(SimpleAssetDB::GetAudioClip("se_click"));
  source.Play(false);
  // Nobody returns the player by hand; it goes inactive when the clip is over and can then be
  // rented again.
  EXPECT_TRUE(game.RunUntil([&] { return !source.node().active(); }, 2));
  EXPECT_EQ(&pool.Rent(), &source);
}

TEST(TimedRemovalTest, CallsBackOnceThenFadesAndLetsParticlesFinish) {
  Harness game;
  // Handles become false when their node is destroyed, so the checks below can ask about nodes
  // that are gone.
  const Handle node = &game.Spawn(R"(<Node><TimerDestory time="1" fade="true" saveParticles="true"/>
    <Node name="IMG"><SpriteRenderer/></Node><Node name="Smoke"><ParticleSystem startLifetime="1 3"/></Node></Node>)");
  const Handle smoke = node->Find("Smoke");
  int calls = 0;
  node->Require<TimerDestory>().SetDestroyCallback(Unowned([&](Node&) { ++calls; }));
  game.Run(1.3f);
  EXPECT_LT(game.Find<SpriteRenderer>("IMG").color.a, 0.5f);
  // Now at 3.8 seconds. The node is gone, but its smoke was released at 1 second with particles
  // that live up to 3, so it lasts until about 4.
  game.Run(2.5f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(node);
  EXPECT_TRUE(smoke);
  game.Run(0.4f);
  EXPECT_FALSE(smoke);
}

TEST(SpriteHelpersTest, PartsTakeTheirOrderFromDepthAndPropsTheirDepthFromHeight) {
  Harness game;
  game.Spawn(R"(<Node position="0 100 50"><OrderInLayerByZ/>
    <Node name="Back" z="0.25"><SpriteRenderer/><UpdateSortingOrder/></Node>
    <Node name="Front"><SpriteRenderer/><UpdateSortingOrder/></Node>
    <Node name="Prop" position="0 20"><AutoZ worldPosition="true" yOffset="5"/></Node></Node>)");
  game.Step();
  EXPECT_EQ(game.Find<SpriteRenderer>("Back").sortingOrder, 0);
  // A smaller z is nearer and gets the higher order: a difference of 0.25 makes 2500.
  EXPECT_EQ(game.Find<SpriteRenderer>("Front").sortingOrder, 2500);
  // World height 100 + 20 plus the offset of 5 is 125, and a hundredth of it becomes the world z,
  // whatever the parent's own z of 50.
  EXPECT_NEAR(game.Find("Prop").worldPosition().z, 1.25f, 1e-4f);
}

TEST(SpriteHelpersTest, ReloadedOutlineKeepsItsVisibility) {
  Harness game;
  Node& node = game.Spawn(
      R"(<Node><SpriteRenderer sprite="Shadow"/><FoolSpriteOutline width="2" betterOutline="false"/></Node>)");
  auto& outline = node.Require<FoolSpriteOutline>();
  for (const bool shown : {true, false}) {
    outline.ShowOutline(shown);
    outline.ReloadOutline();
    game.Step();
    // Reloading must replace the four outline copies, not add four more.
    ASSERT_EQ(node.childCount(), 4);
    EXPECT_EQ(node.child(1).active(), shown);
    // The copy stands off by the outline's width of 2 and slightly behind the sprite.
    EXPECT_EQ(node.child(1).position(), Vec3(-2, 0, 0.01f));
  }
}

TEST(RegistryTest, ListedAssetsComeBeforeTheContentAndTheLastSelectorWins) {
  Harness game;
  game.Spawn(R"(<Node><SimpleAssetDB templates="AudioController"/><ObjectSelector key="k"/>
    <Node name="AudioController"><ObjectSelector key="k"/></Node></Node>)");
  EXPECT_EQ(SimpleAssetDB::GetTemplate("AudioController"), &game.Find("AudioController"));
  // Both nodes register under the same key, and the inner one, registered last, replaces the
  // other.
  EXPECT_EQ(ObjectSelector::Get("k"), &game.Find("AudioController"));
  EXPECT_TRUE(SimpleAssetDB::GetSprite("Shadow"));
  EXPECT_FALSE(SimpleAssetDB::GetSprite("shadow"));
}

TEST(DeepLinkTest, PromotionLinkIsAnsweredOnce) {
  Harness game;
  // The link arrives before any manager exists, so it has to be kept until one is spawned.
  DeliverDeepLink("yorx://qv_event?x=1");
  game.Spawn("<Node><DeepLinkManager/><DeepLinkReceiver/><DeepLinkReceiver/></Node>");
  game.Step();
  EXPECT_TRUE(game.Logged("DeepLink: yorx://qv_event?x=1"));
  // Two receivers hear of the link, but only one answer is opened.
  EXPECT_THAT(Platform::history().links, ElementsAre("qv://event_yorx_open"));
}

}  // namespace
}  // namespace df
