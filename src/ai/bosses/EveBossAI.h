#pragma once

#include <array>
#include <vector>

#include "ai/bosses/BossAI.h"

namespace df {

class Node;

/// The last boss. She stays where she is and places cannons on the edges of an arena that shrinks with each
/// of her three phases. A phase plays its patterns over and over, and in the last of them the cannons turn on
/// her.
class EveBossAI : public BossAI {
 public:
  /// The sides of the arena, clockwise.
  enum class Dir { Left, Up, Right, Down };
  /// Where a volley aims. Line is straight across the arena.
  enum class TargetType { Player, Center, Line, Me };

  static constexpr int kPhases = 3;
  static constexpr std::array<int, kPhases> PATTERN_MAX{5, 4, 4};

  using BossAI::BossAI;

  void Begin() override;
  void HandleDamaged(GameUnit* from) override;
  void HandleDie() override;
  void Clear() override;
  /// The guns standing on the arena's rims, from their placing to their shot.
  std::vector<const Node*> WhatItFightsWith() const override;

  /// Both count from 1. The phase is 0 during the introduction, and the pattern until a phase's first begins.
  int phase() const { return _phase; }
  int pattern() const { return _pattern; }
  /// The arena's lower left corner, its size in cells, and its middle.
  Vec2 GetCurrentPhasePos() const;
  glm::ivec2 GetCurrentPhaseSize() const;
  Vec2 GetCenterPos() const;

  static bool IsLR(Dir dir) { return dir == Dir::Left || dir == Dir::Right; }

  /// From a change of phase until she begins to heal.
  bool phaseChanging = false;

 private:
  static constexpr float kCell = 32;

  /// A row of cannons along one side, placed clockwise.
  struct Volley {
    Dir dir = Dir::Left;
    /// Seconds to the first cannon, and from each to the next.
    float timeOffset = 0;
    float timeTerm = 0;
    /// Cannons per cell.
    float shootGap = 1;
    /// Cells from the corner to the first cannon.
    float shootOffset = 0.5f;
    TargetType target = TargetType::Line;
    /// The cannon that is left out.
    int except = -1;
    bool showEffect = true;
  };

  // The course of the fight: EveBossAI.cpp

  void After(float seconds, std::function<void()> work) const;
  void FindArenas();
  void Introduce();
  void LockControls(bool locked);
  void SetPhase(int phase);
  void StartHealing();
  void ChangeArena();
  void ShrinkArena(Node* collapsedFloor) const;
  void AwaitPlacedShots();
  void SetPattern(int idx);
  void HandlePatternEnd(int idx);
  void TellOfTurnedCannons() const;

  // The patterns, each of which returns its length in seconds: EvePatterns.cpp

  float PlayPattern(int idx);
  float Scatter();
  float Combs();
  float StaggeredRows();
  float Stream();
  float FirstBackfire();
  float Pinwheel();
  float WallsWithAGap();
  float TwinStreams();
  float SecondBackfire();
  float Fans();
  float Lattice();
  float Spiral();
  float LastBackfire();
  void DropRepairKit() const;

  // The cannons: EveCannons.cpp. The volleys return when they end, in seconds from now.

  float ShootRanomBullet(int count, float term);
  float ShootSideBullet(const Volley& volley);
  float ShootFromBothSides(Volley volley);
  float ShootSquareBullet(float timeTerm, float shootGap, int count);
  void PlaceSideCannon(const Volley& volley, int index);
  /// Without an aim point the cannon follows the player.
  void ShootBulletImpl(Vec2 pos, float delay, std::optional<Vec2> to, bool showEffect);
  void FireCannon(Vec2 pos, std::optional<Vec2> to, bool toMe);

  static Dir LRRandom();
  static Dir UDRandom();
  static Dir DirRandom();
  /// Any side but that one.
  static Dir DirRandom(Dir dir);
  /// All four clockwise, from a random one.
  static std::array<Dir, 4> DirRandomSequence();

  /// The floor that falls away as those phases begin.
  Handle<Node> _phase2Object;
  Handle<Node> _phase3Object;
  Handle<Node> _cameraPoint;
  std::array<Vec2, kPhases> _phasePos{};
  int _phase = 0;
  int _pattern = 0;
  bool _healing = false;
  bool _controlsLocked = false;
  /// The timer keys of the shots of the cannons placed so far.
  std::vector<std::string> _bullets;
  std::vector<Handle<Node>> _cannons;
};

}  // namespace df
