// One frame of a crowded fight, without drawing. It may take 1.5 ms, and its picture 60 draw calls.

#include <benchmark/benchmark.h>

#include "core/Constants.h"
#include "engine/base/Random.h"
#include "support/BattleFixture.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

constexpr int kEnemyCount = 30;
constexpr int kShotCount = 300;
/// Every tenth shot is the player's.
constexpr int kPlayersShare = 10;
// Taken in turn, so 30 enemies are three of each row.
constexpr int kSquad[] = {10101, 10102, 10103, 10104, 10202, 10204, 10301, 10302, 10401, 10403};

class Fight : public BattleHarness {
 public:
  Fight() {
    EnterArena();
    hub().invincible = true;
    for (int i = 0; i < kEnemyCount; ++i) {
      EnemyUnit& enemy = SpawnEnemy(kSquad[i % std::size(kSquad)], Anywhere());
      // Enough health to outlast the run, because the benchmark fails unless exactly kEnemyCount
      // are alive at its end.
      enemy.hp = enemy.maxHp = std::numeric_limits<int>::max();
    }
    // Runs before the timing starts, so that the measured frames find a fight already under way.
    for (int frame = 0; frame < 180; ++frame) Frame();
  }

  /// Replacing the shots that have ended is part of the work.
  void Frame() {
    hub().RefillTimer();
    // Tops the live shots up to 300: with 290 flying, ten are fired. The shot counter runs on
    // across frames, so one in ten stays the player's however few are replaced at a time.
    for (auto flying = std::ranges::count_if(ArrowFactory::Instance->arrows(), &Arrow::live);
         flying < kShotCount; ++flying) {
      Shoot(++_shots % kPlayersShare == 0);
    }
    Step();
  }

 private:
  static Vec2 Anywhere() { return {Random::Range(-300.f, 300.f), Random::Range(-140.f, 140.f)}; }

  // A hostile shot is credited to the first enemy, so the list must not be empty.
  static void Shoot(bool players) {
    Arrow& shot = *ArrowFactory::Instance->Make(players ? "Arrow_Drone" : "Hostile_Orb");
    shot.SetPosition(Anywhere()).SetType(Arrow::Type::Bullet).SetSpeed(150).DirectionTo(Anywhere());
    shot.SetTeam(players ? Constants::Team::Player : Constants::Team::Enemy);
    shot.From(players ? static_cast<GameUnit*>(&player()) : hub().enemies.front()).Shoot();
  }

  int _shots = 0;
};

void CrowdedFightFrame(benchmark::State& state) {
  Fight fight;
  for (auto _ : state) fight.Frame();
  state.counters["drawCalls"] = fight.CountDrawCalls();
  const Scene_Game& hub = Fight::hub();
  // A paused or thinned-out fight would give flattering times, so it counts as an error instead.
  if (hub.paused() || !hub.player->live || hub.GetLiveEnemyCount() != kEnemyCount) {
    state.SkipWithError("the fight did not go on");
  }
}

BENCHMARK(CrowdedFightFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace df
