#include "engine/base/Routine.h"

#include "engine/base/Error.h"
#include "engine/base/Time.h"

namespace df {
namespace {

// Keeps rounding from stretching a wait of a whole number of frames by one more.
constexpr float kWaitTolerance = 1e-4f;

}  // namespace

RoutineHandle Routines::Start(const Object& owner, Routine routine) {
  Run& run = *_runs.emplace_back(std::make_unique<Run>(owner.objectId(), std::move(routine)));
  if (!run.over()) Resume(run);
  return RoutineHandle(&run);
}

void Routines::StopAllOf(const Object& owner) {
  for (const auto& run : _runs) {
    if (run->owner == owner.objectId()) run->Expire();
  }
}

void Routines::Update() {
  // By index: a routine may start others.
  for (std::size_t i = 0; i < _runs.size(); ++i) {
    Run& run = *_runs[i];
    if (run.over() || run.lastFrame == Time::frame()) continue;
    float& wait = run.routine._frame.promise().wait;
    wait -= Time::delta();
    if (wait <= kWaitTolerance) Resume(run);
  }
  std::erase_if(_runs, [](const auto& run) { return run->over(); });
}

void Routines::Resume(Run& run) {
  run.lastFrame = Time::frame();
  const bool succeeded = Guarded("routine", [&] { run.routine._frame.resume(); });
  if (!succeeded || run.routine._frame.done()) run.Expire();
}

}  // namespace df
