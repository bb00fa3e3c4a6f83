#include <benchmark/benchmark.h>

#include "data/tables/ResourceStage.h"
#include "support/BattleFixture.h"

namespace df {
namespace {

/// What happens behind the black between two stages, with the first frame, which builds the path grid. It
/// goes through the whole campaign; "worst_ms" includes reading a map for the first time. The budget is 50
/// ms.
void StageLoad(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  BattleHarness game;
  game.StartRun(BattleHarness::ArmedSave());
  Scene_Game& hub = BattleHarness::hub();
  const auto stages = ResourceStage::GetAll();

  std::size_t next = 0;
  std::chrono::duration<double, std::milli> worst{0};
  for (auto _ : state) {
    const auto start = Clock::now();
    hub.Clear(false);
    hub.ClearWorldObjects();
    hub.stage->Init(stages[next++ % stages.size()]->id, Stage::kNone);
    hub.stage->Start();
    game.Step();
    worst = std::max<decltype(worst)>(worst, Clock::now() - start);
  }
  state.counters["worst_ms"] = worst.count();
}
BENCHMARK(StageLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace
}  // namespace df
