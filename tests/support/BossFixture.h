#pragma once

#include "ai/BaseAI.h"
#include "engine/scene/Scene.h"
#include "support/BattleFixture.h"
#include "units/projectiles/Arrow.h"

namespace df {

/// A boss in its real arena, against a player who stands where the test puts him and outlasts any fight.
class BossFixture : public BattleFixture {
 protected:
  using State = BaseAI::State;
  static constexpr int kEndlessHp = 100000;

  void Fight(int stageId) {
    GoToStage(stageId);
    player().hp = player().maxHp = kEndlessHp;
  }

  static EnemyUnit& boss() { return *hub().enemies.at(0); }
  static int damageTaken() { return kEndlessHp - player().hp; }

  [[nodiscard]] bool Reaches(State state) {
    return RunUntil([state] { return boss().ai->state() == state; });
  }

  /// Every T that is active in the scene.
  template <class T>
  static std::vector<T*> All() {
    return Scene::Get().root().GetAllInChildren<T>();
  }

  /// Steps to the next frame in which shots are fired, and returns those.
  std::vector<Arrow*> NextShots() {
    std::vector<Arrow*> fresh;
    const auto fired = [&] {
      for (Arrow* shot : All<Arrow>()) {
        if (_seen.insert(shot->objectId()).second) fresh.push_back(shot);
      }
      return !fresh.empty();
    };
    fired();
    fresh.clear();
    EXPECT_TRUE(RunUntil(fired));
    return fresh;
  }

  /// In whole degrees, how far each of the next shots flies from the line to the player.
  std::vector<int> NextShotAngles() {
    std::vector<int> angles;
    for (const Arrow* shot : NextShots()) {
      const float toPlayer = AngleOf(player().GetTargetPos() - shot->node().position());
      angles.push_back(RoundToInt(std::remainder(AngleOf(shot->heading()) - toPlayer, 360.f)));
    }
    return angles;
  }

  /// Counts the dashes from the next wind-up to the following rest.
  int CountDashes() {
    EXPECT_TRUE(Reaches(State::RushReady));
    int dashes = 0;
    State last = State::RushReady;
    EXPECT_TRUE(RunUntil(
        [&] {
          const State now = boss().ai->state();
          if (std::exchange(last, now) != now && now == State::Rush) ++dashes;
          return now == State::Idle;
        },
        20));
    return dashes;
  }

  /// What a plain hit of that value takes off the boss.
  static int HitFor(int value) {
    const int before = boss().hp;
    boss().Damaged({.value = value}, nullptr);
    return before - boss().hp;
  }

 private:
  std::set<ObjectId> _seen;
};

}  // namespace df
