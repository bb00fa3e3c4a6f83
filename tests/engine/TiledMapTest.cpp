/*
 * Checks how a Tiled map becomes a template with tile layers, colliders and objects. A small room
 * is kept as text; AddRoom stores it, optionally with one piece replaced, and SpawnRoom
 * instantiates the intact one. Expected positions follow from the room being centred on the origin
 * with y turned upwards, while the file counts from the top left corner downwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/render/DrawList.h"
#include "engine/templates/Templates.h"
#include "engine/tilemap/TileLayer.h"
#include "support/Harness.h"

namespace df {
namespace {

constexpr std::string_view kRoom =
    R"(<map orientation="orthogonal" width="4" height="3" tilewidth="32" tileheight="32">
<properties><property name="template" value="Bare"/></properties>
<tileset firstgid="1" source="Tilesets/Office.tsx"/><tileset firstgid="105" source="Tilesets/Lab.tsx"/>
<layer name="Ground"><data encoding="csv">
0,0,0,0,
0,1,2,105,
0,1,1,1
</data></layer>
<layer name="Wall"><properties><property name="template" value="WallTiles"/></properties><data encoding="csv">
25,25,25,25,
25,25,25,25,
25,0,0,0
</data></layer>
<objectgroup name="Things">
<object name="Spawn:7" x="96" y="80"><point/></object>
<object name="Zone" x="200" y="0" width="40" height="20" rotation="90"/>
<object type="Boulder" x="300" y="48"><properties><property name="BoxCollider.size" value="50 6"/></properties></object>
<object name="Stain" type="Decal" x="0" y="0"><properties><property name="IMG/active" value="false"/></properties></object>
</objectgroup>
</map>)";

class TiledMapTest : public testing::Test {
 protected:
  TiledMapTest() {
    game.AddFile("Templates/Bare.xml", R"(<Templates>
      <Template name="Bare"/>
      <Template name="Boulder" tag="Block"><BoxCollider size="20"/></Template>
    </Templates>)");
  }

  /// Adds the room with one piece of its text replaced.
  void AddRoom(std::string_view name, std::string_view from = "<map", std::string_view to = "<map") {
    std::string text(kRoom);
    // Only the first match is replaced, and a piece that does not occur would make replace throw.
    // The defaults swap "<map" for itself and leave the room as it is.
    game.AddFile(fmt::format("Maps/{}.tmx", name), text.replace(text.find(from), from.size(), to));
  }
  void SpawnRoom() {
    AddRoom("Room");
    Instantiate(&Templates::Require("Maps/Room"));
  }

  Harness game;
};

TEST_F(TiledMapTest, TileLayersAreCentredAndKnowTheirUsedArea) {
  SpawnRoom();
  const auto& ground = game.Find<TileLayer>("Room/Ground");
  // Only columns 1 to 3 and rows 1 and 2 hold tiles, so the area starts one tile in from the left
  // and one down from the top.
  EXPECT_EQ(ground.localBounds(), (Bounds{{-32, -48}, {64, 16}}));
  // A tile's index is its number less its set's firstgid: 2 - 1 gives Office_1, and 105 - 105
  // gives Lab_0.
  EXPECT_EQ(ground.TileAt(2, 1)->name, "Office_1");
  EXPECT_EQ(ground.TileAt(3, 1)->name, "Lab_0");
  EXPECT_EQ(ground.TileAt(4, 1), nullptr);
  EXPECT_LT(game.Find("Wall").position().z, ground.node().position().z);
}

TEST_F(TiledMapTest, OnlyVisibleTilesAreDrawn) {
  SpawnRoom();
  DrawList list;
  list.Reset({40, 20}, {}, 0);
  list.SetSpace({.origin = {-10, -20}});
  game.Find<TileLayer>("Wall").Draw(list);
  ASSERT_EQ(list.batches().size(), 1u);
  // Two of the nine wall tiles reach into the view, with four corners each.
  EXPECT_EQ(list.batches()[0].points.size(), 2u * 4);
}

TEST_F(TiledMapTest, WallsStopFeetAtTheirFootAndShotsHigherUp) {
  SpawnRoom();
  // Switching the layer off shows that its colliders do not depend on it being drawn.
  game.Find<TileLayer>("Wall").SetEnabled(false);
  const auto hits = Physics::RaycastAll({0, -40}, {0, 1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_TRUE(hits[0].collider->node().IsOnLayer("Block"));
  // The second row of walls ends at 48 - 2 * 32 = -16, where the ray meets the block. The collider
  // on the Wall layer begins 18 higher, at 2.
  EXPECT_NEAR(hits[0].point.y, -16, 0.01);
  EXPECT_TRUE(hits[1].collider->node().IsOnLayer("Wall"));
  EXPECT_NEAR(hits[1].point.y, 2, 0.01);
  EXPECT_EQ(hits[1].normal, Vec2(0, -1));
  EXPECT_EQ(Physics::OverlapPoint({-48, -40}).size(), 2u);
  EXPECT_EQ(Physics::OverlapPoint({-30, -40}).size(), 0u);
}

TEST_F(TiledMapTest, ObjectsBecomeMarkersZonesAndInstances) {
  SpawnRoom();
  EXPECT_EQ(game.Find("Things/Spawn:7").position(), Vec3(32, -32, 0));
  const auto& zone = game.Find<BoxCollider>("Zone");
  EXPECT_TRUE(zone.isTrigger());
  // The corner at (200, 0) lands at (136, 48). A clockwise quarter turn about it sends the width
  // of 40 downwards and the height of 20 to the left, giving 116 to 136 by 8 to 48.
  EXPECT_NEAR(glm::distance(zone.bounds().min, Vec2(116, 8)), 0, 0.01);
  EXPECT_NEAR(glm::distance(zone.bounds().max, Vec2(136, 48)), 0, 0.01);
  EXPECT_EQ(game.Find("Boulder").tag, "Block");
  EXPECT_EQ(game.Find<BoxCollider>("Boulder").size(), Vec2(50, 6));
  EXPECT_FALSE(game.Find("Stain/IMG").active());
}

TEST_F(TiledMapTest, AFaultNamesItsFileAndLine) {
  const struct {
    const char *from, *to;
    int line;
  } faults[] = {
      {"orthogonal", "isometric", 1},
      {R"(width="4")", R"(width="0")", 1},
      {"Lab.tsx", "Nowhere.tsx", 3},
      {"csv", "base64", 4},
      {"0,1,1,1", "0,1,1", 4},
      {"2,105", "2,2147483649", 6},
      {"2,105", "2,x", 6},
      {"<point/>", "<ellipse/>", 15},
      {R"(x="96")", R"(x="nan")", 15},
      {"Boulder", "Nothing", 17},
      {".size", ".girth", 17},
      {"IMG/", "Gone/", 18},
      {"</objectgroup>", "</group>", 19},
  };
  for (int i = 0; const auto& [from, to, line] : faults) {
    const std::string name = fmt::format("Broken{}", i++);
    AddRoom(name, from, to);
    EXPECT_EQ(Templates::Find("Maps/" + name), nullptr) << to;
    EXPECT_THAT(game.TakeErrors(),
                testing::ElementsAre(testing::HasSubstr(fmt::format("Maps/{}.tmx:{}:", name, line))))
        << to;
  }
}

}  // namespace
}  // namespace df
