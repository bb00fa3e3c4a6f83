/*
 * Searches for ways across an area of 320 by 160 around the origin and judges them by their length
 * and end points. Boxes are spawned first, then Build reads them into the grid, then Find asks for
 * a path. A collider changed after that has no effect on the paths until Reprobe is given its
 * bounds or the grid is built again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/paths/PathFinder.h"
#include "engine/physics/Collider.h"
#include "support/Harness.h"

namespace df {
namespace {

using testing::IsEmpty;

class PathFinderTest : public testing::Test {
 protected:
  PathFinderTest() { finder.area = {{-160, -80}, {160, 80}}; }

  Collider& Block(Vec2 at, Vec2 size, std::string_view tag = "Block") {
    return game
        .Spawn(fmt::format(R"(<Node tag="{}" position="{} {}"><BoxCollider size="{} {}"/></Node>)", tag, at.x,
                           at.y, size.x, size.y))
        .Require<Collider>();
  }
  // The callback writes into a local, so FindPath has to answer before it returns. If it did not,
  // value() would throw and the test would fail.
  PathFinder::Path Find(Vec2 start, Vec2 goal) {
    std::optional<PathFinder::Path> answer;
    finder.FindPath(start, goal,
                    finder.Owned([&answer](PathFinder::Path path) { answer = std::move(path); }));
    return answer.value();
  }
  static float Length(const PathFinder::Path& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    return length;
  }

  Harness game;
  // Declared after the harness because its initialiser spawns a node there.
  PathFinder& finder = game.Spawn("<Node/>").Add<PathFinder>();
};

TEST_F(PathFinderTest, CrossesOpenGroundDiagonallyAndIgnoresOtherTags) {
  // Taller than the whole area, so the straight path below exists only if the tag keeps this box
  // out of the grid.
  Block({0, 0}, {16, 400}, "Scenery");
  finder.Build();
  const auto path = Find({-44, -44}, {44, 44});
  EXPECT_EQ(path.front(), Vec2(-44));
  EXPECT_EQ(path.back(), Vec2(44));
  EXPECT_NEAR(Length(path), 88 * std::numbers::sqrt2, 0.01);

  finder.diagonals = false;
  finder.Build();
  // Without diagonals the way is 88 across plus 88 up, against about 124.5 before.
  EXPECT_NEAR(Length(Find({-44, -44}, {44, 44})), 176, 0.01);
}

TEST_F(PathFinderTest, GoesRoundAWallWithRoomToSpare) {
  const Bounds wall = Block({0, -24}, {32, 112}).bounds();
  finder.Build();
  const auto path = Find({-60, -60}, {60, -60});
  // The wall spans y from -80, the lower edge of the area, to 32, so the way must lead over its
  // top. Going round at a distance of 8 takes about 261, while the straight line through it would
  // be 120.
  EXPECT_THAT(Length(path), testing::AllOf(testing::Gt(230), testing::Lt(300)));
  for (const Vec2& point : path) EXPECT_FALSE((Bounds{wall.min - 8.f, wall.max + 8.f}).Contains(point));
}

TEST_F(PathFinderTest, TakesANarrowGapOnlyWhenThereIsNoOtherWay) {
  // These two leave a gap of 8 between y 0 and y 8, and open ground above y 48. The third box
  // fills 48 to 80 and makes the gap the last way left.
  Block({0, 28}, {16, 40});
  Block({0, -40}, {16, 80});
  finder.Build();
  EXPECT_GT(Length(Find({-36, 4}, {36, 4})), 120);
  finder.Reprobe(Block({0, 64}, {16, 32}).bounds());
  EXPECT_NEAR(Length(Find({-36, 4}, {36, 4})), 72, 0.01);
}

TEST_F(PathFinderTest, NeverSqueezesBetweenCornersUntilOneIsGone) {
  // The two boxes touch at the origin with one corner each and together cut the area in two.
  Block({-16, 40}, {32, 80});
  Collider& door = Block({16, -40}, {32, 80});
  finder.Build();
  EXPECT_THAT(Find({-60, -20}, {60, 20}), IsEmpty());

  door.SetEnabled(false);
  // Switching the collider off is not enough: the grid keeps its old cells until the door's bounds
  // are probed again.
  EXPECT_THAT(Find({-60, -20}, {60, 20}), IsEmpty());
  finder.Reprobe(door.bounds());
  EXPECT_EQ(Find({-60, -20}, {60, 20}).back(), Vec2(60, 20));
}

TEST_F(PathFinderTest, BlockedEndsMoveToTheNearestUsefulCell) {
  Block({0, 0}, {32, 400});
  finder.Build();
  // The wall covers x from -16 to 16. From 12 the free cell at 20 is 8 away and the one at -20 is
  // 32 away, but the start lies on the left.
  EXPECT_EQ(Find({-100, 4}, {12, 4}).back(), Vec2(-20, 4)) << "the far side is nearer, but out of reach";
  EXPECT_EQ(Find({12, 4}, {100, 4}).at(1), Vec2(20, 4));
  // A goal far outside is pulled back to the last column, whose centre is 4 short of the edge at
  // 160.
  EXPECT_EQ(Find({100, 4}, {1e9, 4}).back(), Vec2(156, 4));
  // Start and goal share a cell here, and the path still has both ends.
  EXPECT_EQ(Find({100, 4}, {101, 5}).size(), 2u);
}

TEST_F(PathFinderTest, BadRequestsAreAnsweredWithNoWay) {
  EXPECT_THAT(Find({0, 0}, {50, 0}), IsEmpty()) << "before the grid is built";
  finder.Build();
  EXPECT_THAT(Find({std::nanf(""), 0}, {50, 0}), IsEmpty());
  finder.cellSize = 0;
  finder.Build();
  EXPECT_THAT(Find({0, 0}, {50, 0}), IsEmpty());
  EXPECT_EQ(game.TakeErrors().size(), 2u);
}

}  // namespace
}  // namespace df
