#pragma once

// The kinds that data rows store and the game's classes act on.
namespace df {

/// An enemy's behaviour, by class name. The game knows it as AIFactory::Type.
enum class AIType {
  None,
  RandomMoveAI,
  IntervalAttackAI,
  FollowMoveAI,
  ShortRushAI,
  KeepRushAI,
  AssassinAI,
  RabbitBossAI,
  GolemBossAI,
  InfestedAI,
  TankerAI,
  PoisonDroneAI,
  PylonAI,
  ECMBossAI,
  NoxBossAI,
  AegisBossAI,
  AtlasBossAI,
  DrSnakeBossAI,
  EveBossAI,
  CaptainBossAI,
};

/// How a projectile flies; 0 is no kind at all. The game knows it as Arrow::Type.
enum class ArrowType { Bullet = 1, Parabola, Homing };

}  // namespace df
