/*
 * Times one volley of a player who carries five items and a buff for extra front arrows, with a
 * dummy enemy as the target.
 */
#include <benchmark/benchmark.h>

#include "support/BattleFixture.h"
#include "units/equipment/BaseEquipment.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

/// The budget is 0.5 ms.
void VolleyOf20WithFiveTopLevelItems(benchmark::State& state) {
  BattleHarness battle;
  battle.EnterArena();
  for (const int id : {1108, 1205, 1305, 1400, 1502}) battle.Equip(id, 10);
  // The items give 15.
  battle.player().buffManager->AddBuff("Wide", BaseEquipment::FromValues({{"FrontArrow", "5"}}));
  battle.SpawnEnemy(BattleHarness::kDummy, {250, 0});
  battle.Step();

  for (auto _ : state) {
    battle.player().ShootSkill(0);

    // Counting, clearing and stepping stay out of the measured time. The count must come before
    // Clear, and clearing lets each volley start without the arrows of the last.
    state.PauseTiming();
    state.counters["projectiles"] = static_cast<double>(ArrowFactory::Instance->arrows().size());
    ArrowFactory::Instance->Clear();
    battle.hub().RefillTimer();
    battle.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(VolleyOf20WithFiveTopLevelItems)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace df
