#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace df {

class EnemyUnit;
class Map;
class Node;
class ResourceStage;
class Warp;

/// The current stage of a run: it loads a map, peoples it from the map's markers and decides when it is
/// cleared.
class Stage : public Object {
 public:
  static constexpr int kNone = -1;
  static constexpr int kStart = 0;
  static constexpr int kFirstLab = 1;
  static constexpr int kFirstField = 101;
  static constexpr int kLastBoss = 620;
  static constexpr int kEnding = 720;
  /// An id is the floor times this, plus the stage's index on that floor.
  static constexpr int kIdsPerFloor = 100;
  /// Every tenth stage is a lab or a boss.
  static constexpr int kIdsPerSection = 10;

  /// Whether the stage has a row and a map that loads. What is wrong with it is logged.
  static bool CanLoad(int id);

  /// Loads one of the stage's maps; Start comes next. False, with nothing changed, when the stage cannot be
  /// loaded.
  bool Init(int id, int fromStage);
  void Start();
  void End() {}

  void Clear();
  void HandleEnemyDead(EnemyUnit* enemy);

  /// The map's "StartPosition" marker, wherever the player came in.
  Vec3 GetStartPosition() const;
  void SpawnRandomBox(const Vec3& position);
  void SpawnRandomEventNpcSpawn(const Vec3& position);
  /// A place for a box that a fallen body's wreck would hide: in front of the wreck, or beside it.
  Vec2 ClearOfWrecks(Vec2 place) const;

  /// These two act on the gates that the map itself holds.
  void SetCustomWarps(bool on);
  void RefreshCustomWarps();
  /// The gates that the map itself holds.
  const std::vector<Handle<Warp>>& customWarps() const { return _customWarps; }

  bool cleared = false;
  /// The player has taken no hit on this stage.
  bool perfectClear = false;
  int id = 0;
  const ResourceStage* resStage = nullptr;
  Handle<Map> map;
  int fromStage = kNone;
  /// Where the energy box appears; the origin means that the map names no place.
  Vec2 energyBoxPos{0};

 private:
  struct EnemyInfo {
    int id;
    Vec3 position;
  };
  /// What the start markers leave to be done once they are all read.
  struct Arrival {
    Vec2 startPosition;
    std::vector<EnemyInfo> enemies;
  };

  void ResetFixedWarps();
  void ReadStartMarker(const Node& marker, Arrival& arrival);
  void SpawnMarkedNpc(int unitId, const Vec3& position);
  int AltarIndex() const;
  void PlaceReturnWarp(const Vec3& startMarker);
  void CollectCustomWarps();
  /// Where the energy box stands when the map does not say.
  Vec2 BesideTheExit(Vec2 exit) const;
  void PlacePlayer(Vec2 position);
  void SpawnUnits(std::vector<EnemyInfo> enemies);
  bool PlayStartCutscenes();
  void SetMood(bool cutscenePlayed);
  void EnterBossRoom(bool cutscenePlayed);
  void EnterLab();

  static void FadeOutCountdown();
  void ReadAfterClearMarker(const Node& marker);
  void PlaceEnergyBox();
  void ReportClear() const;

  std::vector<Handle<Warp>> _customWarps;
};

}  // namespace df
