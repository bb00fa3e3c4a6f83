/*
 * Starts a director and polls its time each frame, running the stored action once when the end is
 * near.
 */
#include "battle/cutscene/DirectorHandler.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Director.h"

namespace df {

void DirectorHandler::Awake() {
  _pd = node().Get<Director>();
}

void DirectorHandler::Update() {
  if (!onComplete || !_pd || _pd->state() == Director::State::Paused) return;
  // The coming frame is counted in: at 4.99 of 5 seconds with a delta of 0.02, the action runs
  // now.
  if (_pd->time() + Time::delta() >= _pd->duration()) std::exchange(onComplete, nullptr)();
}

void DirectorUtility::PlayWithCallback(Director& director, Action onComplete) {
  auto* handler = director.node().Get<DirectorHandler>();
  if (!handler) return Log::Error("{} has no DirectorHandler", director.node().Path());
  director.Play();
  handler->Play(std::move(onComplete));
}

}  // namespace df
