#pragma once

#include <gtest/gtest.h>

#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "data/save/PlayerData.h"
#include "support/Harness.h"
#include "units/EnemyUnit.h"
#include "units/player/PlayerUnit.h"

namespace df {

/// The real game scene, with shortcuts to the situation that a test is about.
///
///     AddRows("Units", R"(<Unit ID="1"><Prefab>Intern</Prefab><Hp>50</Hp></Unit>)");
///     EnterArena();
///     Equip(1001, 5);
///     EnemyUnit& enemy = SpawnEnemy(1, {100, 0});
class BattleHarness : public Harness {
 public:
  /// An empty lab and an empty field on the map "Arena": walls around a floor from (-320, -160) to (320,
  /// 160).
  static constexpr int kSafeRoom = 9000;
  static constexpr int kArena = 9001;
  /// An enemy with 100 hp that does nothing.
  static constexpr int kDummy = 90000;
  /// Past every tutorial and story scene.
  static constexpr int kLateProgress = 700;

  struct Marker {
    std::string name;
    Vec2 position{0};
  };

  explicit BattleHarness(std::uint64_t seed = 1);
  void Restart();

  // Content of the test's own. Add it before the scene is loaded; it outlasts Restart.

  /// Adds rows to "Data/<table>.xml". Give them ids that the game does not use.
  void AddRows(const std::string& table, std::string_view rows);
  /// Every body that a box or a friendly character of the campaign wears, as "Data/Units.xml" names them,
  /// each in a row of its own from `firstRow` on that talks with the dialogue 1001. Gives the bodies in the
  /// rows' order.
  std::vector<std::string> AddFriendlyBodies(int firstRow);
  /// Another map like the arena.
  void AddMap(const std::string& name, const std::vector<Marker>& markers,
              const std::vector<Marker>& afterClear = {});

  // Ways in.

  /// Loads the scene on whatever is saved, and stays in the lobby.
  void Launch();
  /// Launches and starts a run as the lobby would, on whatever is saved.
  void StartRun();
  /// Resumes `save`, and waits for the black to lift.
  void StartRun(const SaveData& save);
  /// Late in the story, in the safe room, holding the first gun.
  static SaveData ArmedSave();
  /// Starts from ArmedSave unless a run is going, and goes to the arena. The player stands at the origin.
  void EnterArena() { GoToStage(kArena); }
  /// The same for any stage. It returns as the stage change ends.
  void GoToStage(int id);

  // Setting things up.

  EnemyUnit& SpawnEnemy(int id, Vec2 position, int energy = 0);
  /// Acquires the item at that level and puts it on.
  void Equip(int id, int level = 1);
  /// Until none lives, those that their deaths spawn included.
  void KillEnemies();

  static Scene_Game& hub() { return *Scene_Game::Instance; }
  static PlayerUnit& player() { return *hub().player; }
  static Stage& stage() { return *hub().stage; }
  static SaveData& saved();

 private:
  void Keep(const std::string& path, std::string text);

  std::map<std::string, std::string> _files;
};

class BattleFixture : public testing::Test, public BattleHarness {
 public:
  using BattleHarness::Run;
};

}  // namespace df
