/*
 * Builds the battle scene from generated text: a small walled map, two stages and a dummy unit go
 * over the game's content as the harness is made, and tests may add more. Each such file is also
 * remembered by path, because a new engine has to be given them again. GoToStage is the main way
 * in: it starts a run if none is going, which loads the scene, then steps frames until the stage
 * change is over. The helpers for spawning, equipping and killing act on that live scene and need
 * it loaded first.
 */
#include "support/BattleFixture.h"

#include <pugixml.hpp>
#include <set>

#include "battle/Game.h"
#include "data/save/GameManager.h"
#include "engine/base/Content.h"
#include "engine/base/Error.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

using Markers = std::vector<BattleHarness::Marker>;

constexpr int kColumns = 22, kRows = 12, kTileSize = 32;
constexpr int kFloorTile = 1, kWallTile = 103;
constexpr float kRunFadeTime = 0.6f;

// Lists the tiles row by row, 22 x 12 = 264 of them, with `border` on the 64 cells of the outer
// ring. The wall layer passes 0 for the inside, which in the map format means no tile.
std::string Cells(int border, int inside) {
  std::vector<int> cells;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const bool atBorder = row == 0 || column == 0 || row == kRows - 1 || column == kColumns - 1;
      cells.push_back(atBorder ? border : inside);
    }
  }
  return fmt::format("<data encoding='csv'>{}</data>", fmt::join(cells, ","));
}

// Markers count from the middle of the room with y upwards, while the map counts from its top left
// corner with y downwards. The room is 704 x 384 pixels, so the marker {280, -130} lands at x =
// 352 + 280 = 632 and y = 192 + 130 = 322.
std::string Objects(const Markers& markers) {
  std::string objects;
  for (const auto& [name, position] : markers) {
    objects += fmt::format("<object name='{}' x='{}' y='{}'/>", name, kColumns * kTileSize / 2.f + position.x,
                           kRows * kTileSize / 2.f - position.y);
  }
  return objects;
}

std::string Room(const Markers& markers, const Markers& afterClear) {
  return fmt::format(R"(
    <map orientation="orthogonal" width="{}" height="{}" tilewidth="{}" tileheight="{}">
      <tileset firstgid="1" name="Office"/>
      <layer name="Ground">{}</layer>
      <layer name="Wall"><properties><property name="template" value="WallTiles"/></properties>{}</layer>
      <objectgroup name="Positions">{}</objectgroup>
      <objectgroup name="Positions:AfterClear">{}</objectgroup>
    </map>)",
                     kColumns, kRows, kTileSize, kTileSize, Cells(kFloorTile, kFloorTile),
                     Cells(kWallTile, 0), Objects(markers), Objects(afterClear));
}

/// Test rows go at the end, where they leave the order of the game's own alone.
std::string WithRows(std::string table, std::string_view rows) {
  // The last "</" opens the closing tag of the root element, so the rows become its last children.
  // In a text without any closing tag, insert throws std::out_of_range.
  return table.insert(table.rfind("</"), rows);
}

}  // namespace

BattleHarness::BattleHarness(std::uint64_t seed) : Harness(seed) {
  AddMap("Arena", {{"StartPosition", {0, 0}}, {"Warp:1", {280, -130}}});
  AddRows("Stages", fmt::format("<Stage ID='{}'><Type>Lab</Type><Map>Arena</Map></Stage>"
                                "<Stage ID='{}'><Map>Arena</Map></Stage>",
                                kSafeRoom, kArena));
  AddRows("Units", fmt::format("<Unit ID='{}'><Prefab>Intern</Prefab><Hp>100</Hp><Movable>false</Movable>"
                               "<KnockbackResistPer>100</KnockbackResistPer></Unit>",
                               kDummy));
}

void BattleHarness::AddRows(const std::string& table, std::string_view rows) {
  const std::string path = "Data/" + table + ".xml";
  // The whole table is kept, not the new rows alone, since there is one text for each path and a
  // later call replaces it.
  Keep(path, WithRows(Content::Read(path).value(), rows));
}

std::vector<std::string> BattleHarness::AddFriendlyBodies(int firstRow) {
  pugi::xml_document units;
  const auto text = Content::Read("Data/Units.xml");
  if (!text || !units.load_string(text->c_str())) throw Error("cannot read Data/Units.xml");
  // The set drops bodies that several units share and sorts the rest, so the ids follow the order
  // of the names: from row 500 on, Box_A gets 500 and Npc_B 501.
  std::set<std::string> bodies;
  for (const pugi::xpath_node prefab : units.select_nodes("//Unit/Prefab")) {
    const std::string body = prefab.node().text().get();
    if (body.starts_with("Box_") || body.starts_with("Npc_")) bodies.insert(body);
  }
  int id = firstRow;
  std::string rows;
  for (const std::string& body : bodies) {
    rows += fmt::format(
        "<Unit ID='{}'><Prefab>{}</Prefab><Height>30</Height>"
        "<Dialogs><Default>1001</Default></Dialogs></Unit>",
        id++, body);
  }
  AddRows("Units", rows);
  return {bodies.begin(), bodies.end()};
}

void BattleHarness::AddMap(const std::string& name, const Markers& markers, const Markers& afterClear) {
  Keep("Maps/" + name + ".tmx", Room(markers, afterClear));
}

void BattleHarness::Keep(const std::string& path, std::string text) {
  // This passes a copy. It has to come before the move below, which leaves `text` without its
  // content.
  AddFile(path, text);
  _files[path] = std::move(text);
}

// This hides the base method and does not override it, so a call through a Harness reference would
// start the engine without the added content.
void BattleHarness::Restart() {
  Harness::Restart();
  for (const auto& [path, text] : _files) AddFile(path, text);
}

void BattleHarness::Launch() {
  LoadScene("Scene_Game");
  if (!Game::Instance) throw Error("the game scene did not load");
}

void BattleHarness::StartRun() {
  Launch();
  Game::Instance->SetGame(true);
}

void BattleHarness::StartRun(const SaveData& save) {
  // The save goes in before the launch, because the scene loads on whatever is saved at that
  // moment.
  saved() = save;
  StartRun();
  Run(kRunFadeTime);
}

SaveData BattleHarness::ArmedSave() {
  return {.lastLabStage = kSafeRoom,
          .equipmentDatas = {{EquipmentManager::kDefaultWeaponId, 1, true}},
          .progress = kLateProgress};
}

void BattleHarness::GoToStage(int id) {
  // The instance is tested first because hub() dereferences it. A run that is already going keeps
  // its own save and equipment.
  if (!Scene_Game::Instance || !hub().hasRun()) StartRun(ArmedSave());
  hub().SetStage(id);
  // The wait gives up after RunUntil's default of 10 seconds. The id is compared as well, since a
  // change that has ended does not prove that it led to this stage.
  if (!RunUntil([] { return !hub().loadingNextStage(); }) || stage().id != id)
    throw Error("stage {} was not reached", id);
}

EnemyUnit& BattleHarness::SpawnEnemy(int id, Vec2 position, int energy) {
  // A row with a "SpawnRate" turns up only now and then, so it is asked for a few times.
  constexpr int kTries = 50;
  EnemyUnit* enemy = nullptr;
  // The first unit that appears ends the loop. One that turns up independently one time in ten
  // would still miss all 50 tries in about 0.5% of cases.
  for (int attempt = 0; attempt < kTries && !enemy; ++attempt)
    enemy = hub().SpawnEnemy(id, {position, 0}, energy);
  if (!enemy) throw Error("unit {} did not spawn", id);
  return *enemy;
}

void BattleHarness::Equip(int id, int level) {
  auto& equipment = EquipmentManager::Instance();
  // The old entry goes first, so that equipping the same id again at another level does not meet
  // it.
  equipment.Remove(id);
  equipment.LoadData({{id, level, true}});
}

void BattleHarness::KillEnemies() {
  // The loop goes by index and reads the size anew each time, because a death may add to the list,
  // which would invalidate iterators. Entries can be null.
  for (std::size_t i = 0; i < hub().enemies.size(); ++i) {
    if (EnemyUnit* enemy = hub().enemies[i]; enemy && enemy->live) enemy->Die();
  }
}

SaveData& BattleHarness::saved() {
  return GameManager::Get().data.saveData;
}

}  // namespace df
