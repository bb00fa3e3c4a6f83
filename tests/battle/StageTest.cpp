/*
 * Walks the life of a stage: entering it by its map's markers, clearing it, collecting its reward
 * and leaving through a gate. Most tests add small maps and stage rows, enter them with GoToStage
 * or EnterArena, and then act through keys, positions or direct calls on the hub. The hub's first
 * warp is the exit and its second the way back to a lab. Stage changes take several frames, so a
 * test that goes on afterwards has to wait until loading has ended.
 */
#include <gmock/gmock.h>

#include "battle/Game.h"
#include "battle/Map.h"
#include "battle/Warp.h"
#include "core/camera/FollowCamera.h"
#include "core/utility/Hierarchy.h"
#include "engine/audio/Audio.h"
#include "engine/base/Time.h"
#include "screens/hud/GameOverPanel.h"
#include "screens/hud/PausePanel.h"
#include "support/BattleFixture.h"
#include "units/NPCUnit.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

using testing::HasSubstr;

class StageTest : public BattleFixture {
 protected:
  void AddStage(int id, std::string_view map, std::string_view more = {}) {
    AddRows("Stages", fmt::format("<Stage ID='{}'><Map>{}</Map>{}</Stage>", id, map, more));
  }
  // The id alone is not enough: the wait also covers the rest of the transition, so that callers
  // look at a stage that has finished loading.
  bool ArrivesAt(int id) {
    return RunUntil([id] { return stage().id == id && !hub().loadingNextStage(); });
  }
  static const Warp& exit() { return *hub().warps[0]; }
};

TEST_F(StageTest, KillOpenTheBoxAndWalkOnToTheNextRow) {
  AddMap("Room", {{"StartPosition", {-100, 0}}, {"EnemySpawn:90000", {0, 80}}, {"Warp:1", {150, 10}}});
  AddStage(9102, "Room", "<EnergyPool>40</EnergyPool>");
  // The ids leave a gap on purpose: the exit leads to the next row that exists, 9107, not to the
  // id plus one.
  AddStage(9107, "Arena");
  GoToStage(9102);
  EXPECT_EQ(Audio::currentMusic(), "Field");
  Hold(Key::Space);
  ASSERT_TRUE(RunUntil([] { return stage().cleared; }, 60));
  Release(Key::Space);
  EXPECT_EQ(saved().lastClearedStage, 9102);
  EXPECT_EQ(Audio::currentMusic(), "Field_Slow");
  ASSERT_EQ(hub().npcs.size(), 1);
  // The box stands beside the exit, to one side of the way from the start, not across it.
  const Vec2 box = hub().npcs[0]->pos();
  EXPECT_NEAR(glm::distance(box, Vec2(150, 10)), 60, 1);
  // The way from the start to the exit runs almost level, from y 0 to y 10, so a box below -40 is
  // well clear of it.
  EXPECT_LT(box.y, -40);

  // Straight along the way, then down to the box.
  Hold(Key::RightArrow);
  ASSERT_TRUE(RunUntil([&] { return player().pos().x > box.x - 5; }));
  Release(Key::RightArrow);
  Hold(Key::DownArrow);
  ASSERT_TRUE(RunUntil([] { return hub().nearNpc() != nullptr; }));
  Release(Key::DownArrow);
  // Clearing the stage has not opened the exit by itself; it opens once the 40 energy of the box
  // has been credited.
  EXPECT_FALSE(exit().isOn());
  Press(Key::Space);
  ASSERT_TRUE(RunUntil([] { return hub().energy == 40; }));
  EXPECT_TRUE(exit().isOn());

  // And back up onto the pad.
  Hold(Key::UpArrow);
  EXPECT_TRUE(ArrivesAt(9107));
  Release(Key::UpArrow);
  EXPECT_TRUE(hub().enemies.empty() && hub().npcs.empty());
  EXPECT_FALSE(exit().isOn());
}

TEST_F(StageTest, TheReturnGateLeadsToTheLabOfItsSection) {
  // In the later sections the lab is the id rounded down to its ten: 9211 and 9215 both lead to
  // 9210. Stage 9205 comes before such a lab and falls back to the first one.
  const std::pair<int, int> cases[] = {{9205, Stage::kFirstLab}, {9211, 9210}, {9215, 9210}};
  for (const auto& [id, lab] : cases) AddStage(id, "Arena");
  // All rows are added before the first stage is entered, hence the two loops over the same cases.
  for (const auto& [id, lab] : cases) {
    GoToStage(id);
    EXPECT_TRUE(hub().warps[1]->node().active());
    EXPECT_EQ(hub().warps[1]->targetStage, lab);
  }
  EnterArena();
  EXPECT_FALSE(hub().warps[1]->node().active()) << "a floor's first field has none";
}

TEST_F(StageTest, ThePlayerComesInWhereTheMapSaysForHisOrigin) {
  AddMap("Room", {{"StartPosition", {-100, 0}}, {"FromStage:9001", {120, 40}}});
  AddStage(9101, "Room");
  GoToStage(9101);
  EXPECT_EQ(Vec2(player().pos()), Vec2(-100, 0));
  // The arena is stage 9001, so coming from it selects the FromStage:9001 marker. The first entry
  // came from elsewhere and used StartPosition.
  EnterArena();
  GoToStage(9101);
  EXPECT_EQ(Vec2(player().pos()), Vec2(120, 40));
  // The origin's marker moves only the arrival; the stage's own start stays where the map puts it,
  // and other placements may rely on it.
  EXPECT_EQ(stage().GetStartPosition(), Vec3(-100, 0, 0));
}

TEST_F(StageTest, FiguresPlacedByHandJoinWhereTheyStandAndLeaveNoFigureBehind) {
  const auto welder = Vec2(720 - 704, 416 - 400);  // Field_4C's welder beside its pylon, in the map's units
  GoToStage(403);
  // The group that held the placed figures must be gone from the map, or each would be seen twice:
  // once as a figure and once as the unit made from it.
  EXPECT_EQ(Utility::Search(*hub().currentMap, "Enemies"), nullptr);
  EXPECT_TRUE(std::ranges::any_of(hub().enemies, [&](const EnemyUnit* enemy) {
    return enemy->resUnit->id == 10401 && glm::distance(Vec2(enemy->pos()), welder) < 40;
  }));
  GoToStage(604);
  EXPECT_EQ(Utility::Search(*hub().currentMap, "Npcs"), nullptr);
  EXPECT_TRUE(std::ranges::any_of(hub().npcs, [](const NPCUnit* npc) { return npc->resUnit->id == 31120; }));
}

TEST_F(StageTest, ASecondGateMarkerMovesTheWayBackButKeepsWhereItLeads) {
  AddMap("Corner", {{"StartPosition", {-200, 0}}, {"Warp:2", {-150, -120}}});
  AddStage(9312, "Corner");
  GoToStage(9312);
  const Warp& back = *hub().warps[1];
  EXPECT_TRUE(back.node().active());
  EXPECT_EQ(Vec2(back.node().position()), Vec2(-150, -120));
  // The marker changes where the gate stands, while its target is still derived from the stage:
  // 9312 gives 9310.
  EXPECT_EQ(back.targetStage, 9310);
}

TEST_F(StageTest, FaultyRowsMapsAndMarkersAreLoggedAndPassedOver) {
  AddMap("Sloppy", {{"EnemySpawn:many"}, {"NPCSpawn:424242"}, {"Warp:9"}, {"EnemySpawn:90000", {50, 0}}});
  AddStage(9002, "Nowhere");
  AddStage(9003, "Sloppy");
  EnterArena();
  // An unknown id is refused before any transition starts, so the arena stays the current stage
  // for the call to NextStage.
  hub().SetStage(4242);
  EXPECT_FALSE(hub().loadingNextStage());
  // Row 9002 names a map that does not exist and is skipped, which is why the arrival is at 9003.
  hub().NextStage();
  ASSERT_TRUE(ArrivesAt(9003));
  EXPECT_EQ(hub().GetLiveEnemyCount(), 1);
  // The messages come in the order of the steps above. The Warp:9 marker is passed over without a
  // message, and the valid spawn after the faulty ones still yields its one enemy.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("4242"), HasSubstr("Nowhere"),
                                                 HasSubstr("EnemySpawn:many"), HasSubstr("424242")));
}

TEST_F(StageTest, WithoutAGateTheEnergyBoxGoesToTheStart) {
  AddMap("Room", {{"StartPosition", {-100, 20}}, {"EnemySpawn:90000", {50, 0}}});
  AddStage(9101, "Room", "<EnergyPool>40</EnergyPool>");
  GoToStage(9101);
  // Removing the warps after loading leaves the clear with no exit to place the box beside.
  hub().warps.clear();
  KillEnemies();
  ASSERT_EQ(hub().npcs.size(), 1);
  EXPECT_EQ(Vec2(hub().npcs[0]->pos()), Vec2(-100, 20));
}

TEST_F(StageTest, AClearHealsAndPaysWhatIsWorn) {
  AddRows("Equipments",
          "<Equipment ID='9101'><Part>Top</Part><StageClearHealPer>50</StageClearHealPer>"
          "<StageClearEnergy>7</StageClearEnergy></Equipment>");
  AddStage(9102, "Arena");
  GoToStage(9102);
  Equip(9101);
  SpawnEnemy(kDummy, {100, 0});
  // Health is set low so that healing half of maxHp does not run into the upper limit and hide the
  // amount.
  player().SetHp(1);
  const int purse = hub().energy;
  KillEnemies();
  ASSERT_TRUE(stage().cleared);
  // Half of the maximum is added to the 1 left, not to half of what was missing.
  EXPECT_EQ(player().hp, 1 + player().maxHp / 2);
  EXPECT_EQ(hub().energy, purse + 7);
  EXPECT_EQ(saved().energy, purse + 7);
}

TEST_F(StageTest, OnlyTheFirstClearOfAFoughtStagePaysTheTerminal) {
  constexpr int kTerminal = 1407;
  AddStage(9102, "Arena");
  SaveData save = ArmedSave();
  // Worn at level 5 from the start, so each pass through the lab below would pay if entering a
  // cleared stage counted as clearing it.
  save.equipmentDatas.push_back({kTerminal, 5, true});
  save.energy = 100;
  StartRun(save);
  // Back to the lobby from the pause menu and in again: the lab opens cleared each time, and pays nothing.
  for (int i = 0; i < 3; ++i) {
    hub().OnClickPause();
    Run(0.5f);
    hub().pausePanel->OnClickMain();
    Run(1);
    Game::Instance->SetGame(true);
    Run(1);
    ASSERT_EQ(stage().id, kSafeRoom);
    ASSERT_TRUE(stage().cleared);
  }
  EXPECT_EQ(hub().energy, 100);
  EXPECT_EQ(saved().energy, 100);

  GoToStage(9102);
  SpawnEnemy(kDummy, {100, 0});
  KillEnemies();
  // The amount is read from the equipment itself, so the test holds whatever the item's table row
  // pays.
  const int paid = 100 + EquipmentManager::Instance().GetValueSum("StageClearEnergy");
  EXPECT_EQ(hub().energy, paid);
  // Enemies that come after the clear are fought again, but the stage has paid.
  SpawnEnemy(kDummy, {100, 0});
  KillEnemies();
  EXPECT_EQ(hub().energy, paid);
}

TEST_F(StageTest, ASplitterPaysOutOnceWhenItsBroodIsDead) {
  AddRows("Units",
          "<Unit ID='90001'><Prefab>Intern</Prefab><AI>FollowMoveAI</AI><SpawnEnemyAfterDie>true"
          "</SpawnEnemyAfterDie><SpawnEnemy>90000</SpawnEnemy><SpawnEnemyCount>2</SpawnEnemyCount></Unit>");
  AddStage(9101, "Arena", "<EnergyPool>40</EnergyPool>");
  GoToStage(9101);
  // Its death brings out two more enemies, so for a moment none of the original ones is left. The
  // stage must count the brood before deciding that it is cleared.
  SpawnEnemy(90001, {100, 0}).Die();
  EXPECT_FALSE(stage().cleared);
  KillEnemies();
  EXPECT_TRUE(stage().cleared);
  // Two boxes here would mean that the stage had been cleared twice, by the splitter and again by
  // its brood.
  EXPECT_EQ(hub().npcs.size(), 1);
}

TEST_F(StageTest, LeavingAnEndStageWinsTheRun) {
  AddStage(9101, "Arena", "<End>true</End>");
  GoToStage(9101);
  hub().SetStage(kSafeRoom);
  Run(0.2f);
  EXPECT_TRUE(hub().gameOverPanel->node().active());
  // The requested stage is never entered; the run ends while the end stage is still current.
  EXPECT_EQ(stage().id, 9101);
}

TEST_F(StageTest, ALockedGateOpensWhenTheStoryGetsThere) {
  EnterArena();
  Warp& gate = *hub().warps[0];
  gate.hasCondition = true;
  gate.condition = Warp::WarpCondition::Progress;
  gate.conditionValue = kLateProgress + 1;
  gate.Set(true);
  EXPECT_FALSE(gate.warpOn->active());
  hub().SetProgress(kLateProgress + 1);
  // The condition is checked when the gate is set, so the same request that was turned down before
  // is made again after the progress has changed.
  gate.Set(true);
  EXPECT_TRUE(gate.warpOn->active());
}

TEST_F(StageTest, TheMapTellsWallsFromFurnitureAndFramesTheCamera) {
  EnterArena();
  Spawn(R"(<Node template="Barrel" position="100 0"/>)");
  const Map& map = *hub().currentMap;
  // Each row gives a point, whether it is blocked, and whether it is wall. The barrel at 100
  // blocks without being wall, 330 lies in the wall inside the map's edge of 352, and 900 lies
  // beyond the map, which counts as wall.
  const std::tuple<Vec2, bool, bool> cases[] = {
      {{0, 100}, false, false}, {{100, 0}, true, false}, {{330, 0}, true, true}, {{0, 900}, true, true}};
  for (const auto& [point, blocked, wall] : cases) {
    EXPECT_EQ(map.IsBlockOrWall(point), blocked) << point.x << " " << point.y;
    EXPECT_EQ(map.IsWall(point), wall) << point.x << " " << point.y;
  }
  // The limits are the map's edges drawn in by a margin for each side, giving x from -152 to 152
  // and y from -48 to 36. The margins at the top and bottom differ.
  EXPECT_EQ(hub().followCamera->minBounds, Vec2(-352 + 200, -192 + 144));
  EXPECT_EQ(hub().followCamera->maxBounds, Vec2(352 - 200, 192 - 156));
}

TEST_F(StageTest, TheCameraGlidesAfterThePlayerAtItsOwnRate) {
  EnterArena();
  Run(2);
  const Node& camera = hub().followCamera->node();
  const float from = camera.position().x;
  player().SetPosition({100, 0}, true);
  const float goal = hub().followCamera->GetGoalPosition().x;
  // A goal far enough away makes the single step large against the tolerance; at 50 it already
  // moves the camera 2.5.
  ASSERT_GT(goal - from, 50);
  Step();
  // Each step of 1/60 s covers three sixtieths of what is left.
  EXPECT_NEAR(camera.position().x, from + (goal - from) * 3 / 60.f, 0.05f);
}

TEST_F(StageTest, FeetAnywhereOnAnOpenPadTakeThePlayer) {
  // The pad's picture: a disc 27 either side and 16 up from its middle, whose front and shadow reach 22 down.
  // A step in front of that, his body stands over the disc, and he is on it as a player sees it.
  const std::pair<Vec2, bool> cases[] = {
      {{0, 0}, true},   {{25, 0}, true},   {{-25, 0}, true},  {{0, 15}, true},  {{0, -15}, true},
      {{20, -8}, true}, {{0, -21}, true},  {{-8, -19}, true}, {{0, -28}, true}, {{12, -26}, true},
      {{42, 0}, false}, {{0, -34}, false}, {{0, 30}, false},  {{34, -6}, false}};
  // With room all round the pad, so that no wall pushes him back onto it.
  AddMap("Open", {{"StartPosition", {0, 0}}, {"Warp:1", {100, 20}}});
  AddStage(9005, "Open");
  AddStage(9006, "Arena");
  for (const auto& [offset, taken] : cases) {
    // Every offset starts on a newly entered stage, because an offset that is taken leads away
    // from it.
    GoToStage(9005);
    Warp& gate = *hub().warps[0];
    gate.Set(true);
    player().SetPosition(Vec2(gate.node().worldPosition()) + offset, true);
    Run(0.3f);
    EXPECT_EQ(hub().loadingNextStage(), taken) << offset.x << " " << offset.y;
    ASSERT_TRUE(RunUntil([] { return !hub().loadingNextStage(); }));
  }
}

// The glow around an open pad is no wider than where it takes Van: feet just inside its rim, on either side,
// above and below, are taken.
TEST_F(StageTest, AnOpenPadTakesThePlayerWhereverItsGlowLies) {
  AddStage(9002, "Arena");
  EnterArena();
  Warp& gate = *hub().warps[0];
  gate.Set(true);
  const Vec2 middle = gate.node().worldPosition();
  // Measured with the gate open, while its light is showing. The rims are computed once and reused
  // after each re-entry, which works because the arena puts its pad in the same place.
  const Bounds glow = Utility::DrawnArea(*gate.node().Find("On/Light"));
  constexpr float kInside = 2;
  const Vec2 rims[] = {{glow.min.x + kInside, middle.y},
                       {glow.max.x - kInside, middle.y},
                       {middle.x, glow.min.y + kInside},
                       {middle.x, glow.max.y - kInside}};
  for (const Vec2& feet : rims) {
    EnterArena();
    hub().warps[0]->Set(true);
    player().SetPosition(feet, true);
    Run(0.3f);
    EXPECT_TRUE(hub().loadingNextStage()) << feet.x - middle.x << " " << feet.y - middle.y;
    ASSERT_TRUE(RunUntil([] { return !hub().loadingNextStage(); }));
  }
}

TEST_F(StageTest, WhoeverTouchesABoxOrAPersonCanTalkToThem) {
  // Van's body, without his gun and pack, is this wide on either side of his feet.
  constexpr float kTorso = 9.5f;
  constexpr int kIdleLoop = 4;
  constexpr int kFirstRow = 90201;
  const std::vector<std::string> bodies = AddFriendlyBodies(kFirstRow);
  EnterArena();
  for (int i = 0; i < std::ssize(bodies); ++i) {
    SCOPED_TRACE(bodies[i]);
    NPCUnit* npc = hub().SpawnNPC(kFirstRow + i, {0, 0, 0});
    ASSERT_TRUE(npc);
    // As far as it reaches while it idles: a person's arm fidgets now and then.
    Bounds picture = Utility::DrawnArea(npc->node());
    for (int frame = 0; frame < kIdleLoop * Time::kFramesPerSecond; ++frame) {
      Step();
      const Bounds now = Utility::DrawnArea(npc->node());
      // The box grows to cover every frame, so the reach is tested against the widest pose and not
      // the one that happens to be showing.
      picture = {glm::min(picture.min, now.min), glm::max(picture.max, now.max)};
    }
    // Standing against either side of the picture is within reach.
    for (const float side : {picture.min.x - kTorso, picture.max.x + kTorso}) {
      // Half his body's width beyond the picture's edge puts him just touching it, without
      // overlap.
      player().SetPosition({side, 0}, true);
      Step(2);
      EXPECT_EQ(hub().nearNpc(), npc) << side;
    }
    // Walking into it from any side, he is within reach before he stops or slides past.
    for (const auto& [from, key] : {std::pair{Vec2(-70, 0), Key::RightArrow},
                                    {{70, 0}, Key::LeftArrow},
                                    {{0, -70}, Key::UpArrow},
                                    {{0, 70}, Key::DownArrow}}) {
      player().SetPosition(from, true);
      Step();
      Hold(key);
      EXPECT_TRUE(RunUntil([&] { return hub().nearNpc() == npc; }, 1.5f)) << from.x << " " << from.y;
      Release(key);
    }
    // The node and the hub's list entry go together, since the list holds plain pointers. The next
    // body then stands alone at the origin and cannot be confused with this one.
    npc->node().Destroy();
    hub().npcs.clear();
    Step();
  }
}

TEST_F(StageTest, TheFieldMusicChangesTempoWithoutLosingTheBar) {
  EnterArena();
  Audio::PlayMusic("Field", 1, 0, 11);
  hub().SetBgmState(true);
  // The slow version reaches the same bar later, at 14.5 instead of 11. Switching back must
  // convert the position again and return to 11, not carry 14.5 over or start from the top.
  EXPECT_NEAR(Audio::musicPosition(), 14.5, 0.01);
  hub().SetBgmState(false);
  EXPECT_NEAR(Audio::musicPosition(), 11, 0.01);
}

}  // namespace
}  // namespace df
