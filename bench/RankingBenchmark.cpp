/*
 * Times reading the first 100 records of an embedded ranking store that was filled with 100,000
 * beforehand.
 */
#include <benchmark/benchmark.h>

#include "engine/base/Random.h"
#include "online/database/EmbeddedBackend.h"
#include "support/Harness.h"

namespace df {
namespace {

void Top100Of100000EmbeddedRecords(benchmark::State& state) {
  const TemporaryFolder folder;
  EmbeddedBackend store(folder.path() / "ranking.db");
  RandomSource random(1);
  for (int i = 0; i < 100'000; ++i) {
    store.Push("ranking",
               {{"user_id", std::to_string(i)}, {"username", "Van"}, {"score", random.Range(600.f, 6000.f)}},
               {});
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(store.Read({.collection = "ranking", .limitToFirst = 100}, {}));
}
// The fixed count spares the library its trial runs, each of which would fill the store again.
BENCHMARK(Top100Of100000EmbeddedRecords)->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace
}  // namespace df
