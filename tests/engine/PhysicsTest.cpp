/*
 * Checks collider shapes, trigger and collision events, the pushing apart of bodies, and the
 * spatial queries. The fixture's helpers put small nodes with chosen layers into a scene, a
 * Listener on a node collects events as text, and game.Step carries the simulation forward.
 * Queries are asked directly between steps, while events are read back after them. The last part
 * plays a random crowd from a seed and compares whole runs as text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "support/Harness.h"

namespace df {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// Writes down the contact events that reach its node.
struct Listener : Component {
  std::vector<std::string> events;
  std::function<void(Collider&)> onEnter;
  Vec2 normal{0};

  // Empties the list, so the next check sees just the events since this one.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  void Note(std::string_view what, const Collider& other) {
    events.push_back(fmt::format("{} {}", what, other.node().name));
  }

  void OnTriggerEnter(Collider& other) override {
    Note("enter", other);
    // Called after the event is noted, so a handler that throws still leaves its entry behind.
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(const Collision& contact) override {
    Note("hit", *contact.collider);
    normal = contact.normal;
  }
  void OnCollisionStay(const Collision& contact) override { Note("lean", *contact.collider); }
  void OnCollisionExit(const Collision& contact) override { Note("leave", *contact.collider); }
};

// Keeps the order of the query result, which lets a test check the order as well as the members.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  names.reserve(colliders.size());
  for (const Collider* collider : colliders) names.push_back(collider->node().name);
  return names;
}

class PhysicsTest : public testing::Test {
 protected:
  // The layer goes on the outer node, where the collider given as markup also sits. Tests choose
  // it by which layers are to meet.
  Node& Make(std::string_view name, std::string_view layer, Vec2 at, std::string_view inside) {
    return game.Spawn(fmt::format(R"(<Node name="{}" layer="{}" position="{} {}">{}</Node>)", name, layer,
                                  at.x, at.y, inside));
  }
  // Reaches 10 to each side of its centre, so two of these at the same place overlap fully.
  Node& Area(std::string_view name, std::string_view layer, Vec2 at = {0, 0}) {
    return Make(name, layer, at, R"(<BoxCollider isTrigger="true" size="20"/>)");
  }
  Node& Wall(Vec2 at, Vec2 size, std::string_view name = "Wall") {
    return Make(name, "Wall", at, fmt::format(R"(<BoxCollider size="{} {}"/>)", size.x, size.y));
  }
  Node& Walker(Vec2 at, std::string_view body = "<Body/>") {
    return Make("Walker", "EnemyMove", at, fmt::format(R"({}<CircleCollider radius="10"/>)", body));
  }

  Harness game;
};

TEST_F(PhysicsTest, ShapesFollowTheWorldTransform) {
  // Each outside point lies where a simpler calculation would still find the shape. The mirrored
  // box covers x from -25 to -15, so 20 is its unmirrored place. The circle is stretched by the
  // larger scale to radius 15 around (0, -30), and (12, -18) is about 17 away yet within its
  // bounding box. The flat capsule's round end has its centre at 115 and radius 5, so (119, 4)
  // misses it by less than 1.
  const struct {
    const char* parent;
    const char* collider;
    Vec2 inside, outside;
  } cases[] = {
      {R"(scale="-1 1")", R"(<BoxCollider size="10" offset="20 0"/>)", {-24, 4}, {20, 0}},
      {R"(rotation="45")", R"(<BoxCollider size="40 4"/>)", {12, 12}, {12, -12}},
      {R"(scale="1 -3")", R"(<CircleCollider radius="5" offset="0 10"/>)", {14, -30}, {12, -18}},
      {R"(position="100 0")", R"(<CapsuleCollider size="40 10"/>)", {119, 0}, {119, 4}},
      {R"(scale="-2 2")", R"(<CapsuleCollider size="10 40"/>)", {9, 28}, {9, 38}},
  };
  for (const auto& [parent, collider, inside, outside] : cases) {
    SCOPED_TRACE(collider);
    Node& holder =
        game.Spawn(fmt::format(R"(<Node {}><Node name="Shape">{}</Node></Node>)", parent, collider));
    EXPECT_THAT(Names(Physics::OverlapPoint(inside)), ElementsAre("Shape"));
    EXPECT_THAT(Physics::OverlapPoint(outside), IsEmpty());
    holder.SetPosition(Vec2(holder.position()) + 500.f);
    // No step has run since the move: a query has to see the new transform at once.
    EXPECT_THAT(Physics::OverlapPoint(inside), IsEmpty());
    EXPECT_THAT(Physics::OverlapPoint(inside + 500.f), testing::SizeIs(1));
    // Takes the shape away before the next case, whose points it could otherwise cover.
    holder.SetActive(false);
  }
}

TEST_F(PhysicsTest, TriggerEventsReachTheColliderAndItsBody) {
  // The sword's box starts at y 13 and the capsule ends at y 15, so the two overlap within one
  // body. Over the trap, which ends at y 10, the sword hangs clear and adds no events of its own.
  Node& unit = Make("Unit", "Player", {100, 0}, R"(<Body/>
      <Node name="Weak"><CapsuleCollider isTrigger="true" size="10 30"/></Node>
      <Node name="Sword" layer="Enemy" position="0 25"><BoxCollider isTrigger="true" size="24"/></Node>)");
  auto &body = unit.Add<Listener>(), &weak = game.Find("Weak").Add<Listener>();
  auto& trap = Area("Trap", "Default").Add<Listener>();
  game.Step();
  EXPECT_THAT(body.Take(), IsEmpty()) << "a body's own colliders never meet";

  unit.SetPosition(Vec2(0));
  // The first step brings the enter and the second the stay. After the move away the first brings
  // the exit and the second nothing.
  game.Step(2);
  unit.SetPosition(Vec2(100, 0));
  game.Step(2);
  EXPECT_THAT(weak.Take(), ElementsAre("enter Trap", "stay Trap", "exit Trap"));
  EXPECT_THAT(body.Take(), ElementsAre("enter Trap", "stay Trap", "exit Trap"));
  // The trap hears of the node that holds the collider, not of the body above it.
  EXPECT_THAT(trap.Take(), ElementsAre("enter Weak", "stay Weak", "exit Weak"));
}

TEST_F(PhysicsTest, LayersDecideWhoMeetsAndMayChange) {
  auto& player = Area("Player", "Player").Add<Listener>();
  Node& shot = Area("Shot", "Arrow");
  game.Step();
  EXPECT_THAT(player.Take(), IsEmpty());
  // Both areas lie still on top of each other. The change of layer alone has to start the contact
  // and, when changed back, end it.
  shot.SetLayer("EnemyArrow");
  game.Step();
  shot.SetLayer("Arrow");
  game.Step();
  EXPECT_THAT(player.Take(), ElementsAre("enter Shot", "exit Shot"));
}

TEST_F(PhysicsTest, AppearingInsideEntersAndVanishingExits) {
  auto& player = Area("Player", "Player").Add<Listener>();
  // Five ways for an area to vanish without moving. The last leaves node and collider switched on
  // but shrinks the shape to nothing.
  const std::function<void(Node&)> endings[] = {
      [](Node& area) { area.SetActive(false); },
      [](Node& area) { area.Require<Collider>().SetEnabled(false); },
      [](Node& area) { area.Require<Collider>().DestroyComponent(); },
      [](Node& area) { area.Destroy(); },
      [](Node& area) { area.SetScale(0); },
  };
  for (const auto& end : endings) {
    Node& area = Area("Slow", "Default");
    game.Step();
    end(area);
    game.Step(3);
    // How many stays come in between is not the point here, so they are dropped and one
    // expectation fits all five endings.
    std::erase(player.events, "stay Slow");
    EXPECT_THAT(player.Take(), ElementsAre("enter Slow", "exit Slow"));
  }
}

TEST_F(PhysicsTest, SwitchingOffAndOnInOneFrameEntersAgain) {
  auto& enemy = Area("Enemy", "Enemy").Add<Listener>();
  Node& beam = Area("Beam", "Player");
  game.Step();
  // Nothing differs between the two steps when seen from outside, yet the contact must end and
  // begin anew, with the exit before the enter.
  beam.SetActive(false);
  beam.SetActive(true);
  game.Step(2);
  EXPECT_THAT(enemy.Take(), ElementsAre("enter Beam", "exit Beam", "enter Beam", "stay Beam"));
}

TEST_F(PhysicsTest, HandlersMayDestroyDisableCreateAndFail) {
  auto& player = Area("Player", "Player").Add<Listener>();
  // All three lie on the player. The first enter removes them all, so the other two must not be
  // reported.
  const std::vector<Node*> shots{&Area("Shot", "EnemyArrow"), &Area("Shot", "EnemyArrow"),
                                 &Area("Shot", "EnemyArrow")};
  player.onEnter = [&](Collider& other) {
    if (other.node().name != "Shot") return;
    for (Node* shot : shots) {
      shot->SetActive(false);
      shot->Destroy();
    }
    // Layer Arrow does not meet Player, so the sparks bring no events. They are there to add many
    // colliders while events are still being handed out.
    for (int i = 0; i < 50; ++i) Area("Spark", "Arrow");
    Area("Puddle", "Default");
    // Counts the player, 50 sparks and the puddle. The shots are inactive by now and drop out at
    // once, before their destruction is carried out.
    EXPECT_EQ(Physics::OverlapPoint({0, 0}).size(), 52u);
    throw Error("the handler failed");
  };
  game.Step(2);
  // The exit and the puddle's enter arrive although the handler threw, so one failing callback
  // does not stop the rest.
  EXPECT_THAT(player.Take(), ElementsAre("enter Shot", "exit Shot", "enter Puddle"));
  EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("the handler failed")));
}

TEST_F(PhysicsTest, ABodyIsPushedOutAndLeansUntilItLeaves) {
  Wall({50, 0}, {40, 200});
  // The wall begins at x 30 and the walker's edge is at 36, so it is pushed back by 6 to x 20.
  Node& walker = Walker({26, 0});
  auto& listener = walker.Add<Listener>();
  game.Step(2);
  EXPECT_NEAR(walker.position().x, 20, 0.1);
  // The normal points from the wall towards the listener.
  EXPECT_EQ(listener.normal, Vec2(-1, 0));
  // Puts the edge at 20, well clear of the wall, which ends the contact.
  walker.Require<Body>().MovePosition({10, 0});
  game.Step();
  EXPECT_THAT(listener.Take(), ElementsAre("hit Wall", "lean Wall", "leave Wall"));
}

TEST_F(PhysicsTest, BodiesSlideAlongSeamsAndStopInCorners) {
  // Ten tiles form a floor with its top at y 0. Each frame the walker moves 1 along and 4 down
  // into it, so a seam that caught the shape would stop it short of 200.
  for (int i = 0; i < 10; ++i) Wall({i * 32, -16}, {32, 32});
  Wall({316, 50}, {32, 200});
  for (const char* shape : {R"(<BoxCollider size="20"/>)", R"(<CircleCollider radius="10"/>)",
                            R"(<CapsuleCollider size="20 24"/>)"}) {
    SCOPED_TRACE(shape);
    Node& walker =
        Make("Walker", "PlayerMove", {0, 12}, fmt::format(R"(<Body velocity="60 -240"/>{})", shape));
    game.Step(200);
    EXPECT_NEAR(walker.position().x, 200, 0.1);
    game.Step(200);
    // The wall begins at 300 and the shapes are 10 wide on each side. Earlier walkers stay in this
    // corner, so the same result for the later ones also needs PlayerMove bodies to pass through
    // each other.
    EXPECT_NEAR(walker.position().x, 290, 0.15);
    EXPECT_NEAR(walker.Require<Collider>().bounds().min.y, 0, 0.15);
  }
}

TEST_F(PhysicsTest, BodiesShareAPushUnlessFrozenOrKinematic) {
  const struct {
    const char* other;
    // The circles overlap by 10. Two free bodies take 5 each, a frozen one leaves all 10 to the
    // walker and ignores its own velocity, and with a kinematic one neither is moved.
    float walkerX, otherX;
  } cases[] = {{"<Body/>", -5, 15},
               {R"(<Body frozen="true" velocity="9 0"/>)", -10, 10},
               {R"(<Body kinematic="true"/>)", 0, 10}};
  float y = 0;
  for (const auto& [body, walkerX, otherX] : cases) {
    // The pairs stay in the scene, so each gets a row of its own.
    y += 100;
    Node &walker = Walker({0, y}), &other = Walker({10, y}, body);
    auto& listener = other.Add<Listener>();
    game.Step();
    EXPECT_NEAR(walker.position().x, walkerX, 0.1) << body;
    EXPECT_NEAR(other.position().x, otherX, 0.1) << body;
    // The contact is reported even where nothing was pushed.
    EXPECT_THAT(listener.Take(), ElementsAre("hit Walker")) << body;
  }
}

TEST_F(PhysicsTest, RaysHitNearestFirst) {
  Wall({900, 0}, {20, 20}, "Far");
  Make("Near", "Enemy", {100, 0}, R"(<CapsuleCollider isTrigger="true" size="60 20"/>)");
  Area("Around", "Player");
  Wall({-50, 0}, {20, 20}, "Behind");

  // The direction has length 5, but distances are in world units: 70 is the near end of the
  // capsule (100 - 30) and 890 the near side of the far box.
  const auto hits = Physics::RaycastAll({0, 0}, {5, 0});
  ASSERT_EQ(hits.size(), 3u);
  for (std::size_t i = 0;
       const auto& [name, distance] : {std::pair("Around", 0), {"Near", 70}, {"Far", 890}}) {
    const RaycastHit& hit = hits[i++];
    EXPECT_EQ(hit.collider->node().name, name);
    EXPECT_NEAR(hit.distance, distance, 0.05);
    EXPECT_NEAR(hit.point.x, distance, 0.05);
    // The ray starts inside Around, at distance 0, and the normal there is expected to point
    // against the ray too.
    EXPECT_NEAR(hit.normal.x, -1, 0.001);
  }
  // One short of the far box at 890.
  EXPECT_EQ(Physics::RaycastAll({0, 0}, {1, 0}, 889).size(), 2u);
  // The limit must keep the two nearest, not the first two found.
  EXPECT_EQ(Physics::RaycastAll({0, 0}, {1, 0}, Physics::kEndless, 2).back().collider->node().name, "Near");
}

TEST_F(PhysicsTest, OverlapsAreExactAndBounded) {
  const auto& blast =
      Make("Blast", "Default", {0, 0}, R"(<CircleCollider radius="30"/>)").Require<Collider>();
  Area("Side", "Enemy", {39, 0});
  Area("Middle", "Player");
  Area("Corner", "Enemy", {35, 35});
  // Side begins at x 29, inside the radius of 30. Corner's nearest point is (25, 25), about 35.4
  // away, although the bounding boxes overlap. The blast itself is left out.
  EXPECT_THAT(Names(Physics::OverlapCollider(blast)), UnorderedElementsAre("Side", "Middle"));
  EXPECT_THAT(Names(Physics::OverlapBox({{24, 24}, {28, 28}})), ElementsAre("Corner"));
  EXPECT_EQ(Physics::OverlapCircle({0, 0}, 100).size(), 4u);
  EXPECT_EQ(Physics::OverlapCircle({0, 0}, 100, 3).size(), 3u);
}

TEST_F(PhysicsTest, BadShapesAndPlacesAreRefusedWithOneLine) {
  const float nan = std::nanf("");
  auto& flat = Wall({0, 0}, {10, 0}, "Flat").Require<BoxCollider>();
  Node& walker = Walker({0, 0});
  for (int i = 0; i < 3; ++i) {
    // Moving the node gives the bad shape several chances to complain again. One line is expected
    // for all of them.
    flat.node().SetPosition(Vec2(i, 0));
    game.Step();
  }
  EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Flat")));
  EXPECT_EQ(Vec2(walker.position()), Vec2(0));
  flat.SetSize({100, 10});
  // A valid size brings the shape back. It now spans x from -48 to 52 around its last place.
  EXPECT_THAT(Names(Physics::OverlapPoint({40, 0})), ElementsAre("Flat"));

  walker.Require<Body>().MovePosition({nan, 0});
  EXPECT_THAT(Physics::OverlapPoint({nan, 0}), IsEmpty());
  EXPECT_THAT(Physics::OverlapCircle({0, 0}, 0), IsEmpty());
  EXPECT_THAT(Physics::OverlapBox({{0, 0}, {Physics::kEndless, 1}}), IsEmpty());
  EXPECT_THAT(Physics::RaycastAll({0, 0}, {nan, 1}), IsEmpty());
  // One error for each of the five calls above.
  EXPECT_EQ(game.TakeErrors().size(), 5u);

  EXPECT_THAT(Physics::RaycastAll({0, 0}, {0, 0}), IsEmpty());
  walker.SetPosition(Vec2(1e30f));
  // Nothing is expected here but that the step gets through with a body at a huge, still finite
  // position.
  game.Step();
}

/// A crowd in a real room, steered by chance and by its own contacts.
std::string PlayCrowd(std::uint64_t seed) {
  Harness game(seed);
  game.Spawn(R"(<Node template="Maps/Field_1F"/>)");
  constexpr int kCrowdSize = 20;
  std::vector<Listener*> crowd;
  crowd.reserve(kCrowdSize);
  for (int i = 0; i < kCrowdSize; ++i) {
    // They start 9 apart with capsules 22 wide, so the crowd begins in overlap and has to push
    // itself apart.
    crowd.push_back(&game.Spawn(fmt::format(R"(<Node name="{0}" layer="EnemyMove" position="{0} -30">
        <Body/><CapsuleCollider size="22 14"/>
        <Node name="Weak{0}" layer="{1}"><BoxCollider isTrigger="true" size="30"/></Node></Node>)",
                                            i * 9, i % 2 ? "Enemy" : "Player"))
                         .Add<Listener>());
  }
  std::string story;
  for (int frame = 0; frame < 1000; ++frame) {
    // Members take turns, so each is steered once in 20 frames and coasts on its velocity in
    // between.
    Listener& member = *crowd[frame % crowd.size()];
    member.node().Require<Body>().velocity =
        DirectionOf(Random::Range(0.f, 360.f) + member.events.size()) * 200.f;
    member.node().child(0).SetActive(Random::Range(0, 4) > 0);
    game.Step();
    const Vec2 place = member.node().position();
    EXPECT_TRUE((Bounds{{-384, -208}, {384, 176}}).Contains(place)) << "out of the room in frame " << frame;
    // Default formatting writes a float so that it reads back exactly, so equal stories mean equal
    // positions, not just close ones.
    story += fmt::format("{} {} {}\n", place.x, place.y, fmt::join(member.Take(), ","));
  }
  return story;
}

TEST(PhysicsReplayTest, TheSameSeedGivesTheSameThousandFrames) {
  const std::string first = PlayCrowd(7);
  // Shows that the crowd really ran into the room, since a replay without contacts would prove
  // little.
  EXPECT_THAT(first, HasSubstr("hit Block_Face"));
  // Compared inside EXPECT_TRUE so that a failure does not print both thousand-line stories.
  EXPECT_TRUE(first != PlayCrowd(8));
  // Runs after another seed was played, so state left over from an earlier game would show up too.
  EXPECT_TRUE(first == PlayCrowd(7));
}

}  // namespace
}  // namespace df
