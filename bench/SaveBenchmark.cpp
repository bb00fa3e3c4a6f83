#include <benchmark/benchmark.h>

#include "data/save/GameManager.h"
#include "engine/Engine.h"
#include "support/FakeBattle.h"
#include "support/ScratchFolder.h"

namespace df {
namespace {

/// Every energy pickup makes one of these, late in a run as well. The budget is 0.3 ms.
void FullSaveWith30Items(benchmark::State& state) {
  const ScratchFolder folder;
  const Engine engine({.dataFolder = folder.path(), .headless = true});
  FakeBattle& battle = FakeBattle::Install();
  GameManager& manager = GameManager::Get();
  for (int i = 0; i < 30; ++i) {
    battle.owned.push_back({.id = 1000 + i, .level = i % 11, .equipped = i < 5});
    manager.data.saveData.visitedEquipments.push_back(1000 + i);
    manager.data.saveData.cutscenes.push_back(fmt::format("Stage{0}_Start_{0}", 100 + i));
  }
  for (auto _ : state) {
    ++battle.run->energy;
    manager.SaveData(true);
  }
}
BENCHMARK(FullSaveWith30Items)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace df
