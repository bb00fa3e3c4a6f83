/*
 * Keeps keyed countdowns in one shared service and advances them from the per-frame update of a
 * single component. New items and removals go into queues that are applied just before and just
 * after each pass, so callbacks can schedule and stop items while the active list is being walked.
 * A key map points into the active list, and the two are changed together. The routine-based calls
 * at the end bypass all this: they wait as coroutines on the component and share only a table of
 * loop flags.
 */
#include "core/timers/WorkTimer.h"

#include <unordered_map>

#include "engine/base/Time.h"
#include "engine/scene/Scene.h"

namespace df {
namespace {

struct UpdateItem {
  std::string key;
  float time;
  Action callback;
  WorkTimer::Condition condition;
  bool loop;
  int loopCount;
  ObjectId keyObject;
  // Starts as a full period. This and the two flags below read members declared above them, so
  // they must stay after those.
  float timer = time;
  bool hadCallback = static_cast<bool>(callback);
  bool hadCondition = static_cast<bool>(condition);

  // A callback or condition that was set and now tests empty has lost its owner; one that was
  // empty from the start does not count. An item with a plain string key has no key object to
  // lose.
  bool orphaned() const {
    return (hadCallback && !callback) || (hadCondition && !condition) ||
           (keyObject.isSet() && !keyObject.alive());
  }
};

class Timers {
 public:
  UpdateItem* FindActive(const std::string& key) const {
    const auto found = _byKey.find(key);
    return found == _byKey.end() ? nullptr : found->second;
  }

  void Schedule(UpdateItem item, bool refresh) {
    WorkTimer::Instance().node().SetActive(true);
    if (const UpdateItem* active = FindActive(item.key)) {
      if (!refresh && !active->orphaned())
        return Log::Error("[WorkTimer] Already contains UpdateItem: {}", item.key);
      // Only queued, so the old item stays active until the queues are applied. Removals go first
      // there, which frees the key for the replacement.
      Remove(item.key);
    }
    const auto pending =
        std::ranges::find_if(_addList, [&](const auto& other) { return other->key == item.key; });
    if (pending != _addList.end()) {
      // Without a refresh the earlier pending item wins, and the new one is dropped without a
      // message.
      if (!refresh && !(*pending)->orphaned()) return;
      _addList.erase(pending);
    }
    _addList.push_back(std::make_shared<UpdateItem>(std::move(item)));
  }

  // The item keeps its key until the queues are applied. Scheduling that key again before then,
  // even from the item's own callback, therefore needs a refresh. Queuing a key twice is harmless.
  void Remove(const std::string& key) {
    if (FindActive(key)) _deleteList.push_back(key);
  }

  void ClearActive() {
    _active.clear();
    _byKey.clear();
  }

  void Pass() {
    // Checked once per pass: a callback that pauses does not hold back the items after it. Queued
    // changes also wait while paused.
    if (paused) return;
    ApplyQueues();
    // By index, and holding on to the item: a callback may clear the list.
    for (std::size_t i = 0; i < _active.size(); ++i) CountDown(*std::shared_ptr(_active[i]));
    // Items scheduled by a callback become active here but first count down in the next pass.
    ApplyQueues();
  }

  std::size_t count() const { return _active.size() + _addList.size(); }

  Handle<WorkTimer> carrier;
  std::unordered_map<std::string, bool> loopFlags;
  std::uint64_t lastFreshKey = 0;
  bool paused = false;

 private:
  void CountDown(UpdateItem& item) {
    if (item.orphaned()) return Remove(item.key);
    bool counts = true;
    if (item.condition) Guarded("timer condition", [&] { counts = item.condition(); });
    if (!counts) return;
    item.timer -= Time::delta();
    if (item.timer > 0) return;

    Guarded("timer callback", [&] { item.callback(); });
    // A count of 3 goes 3, 2, 1 and ends after the third call. Counts of 0 and 1 both mean a
    // single call, and a negative count is never lowered.
    if (!item.loop || item.loopCount == 0 || item.loopCount == 1) return Remove(item.key);
    // Adding the period instead of resetting to it carries the overshoot over: with a period of 1
    // and a timer at -0.2, the next wait is 0.8. An item still fires at most once a pass.
    item.timer += item.time;
    if (item.loopCount > 0) --item.loopCount;
  }

  void ApplyQueues() {
    for (const auto& key : _deleteList) _byKey.erase(key);
    // The map is the reference here: whatever has lost its key there leaves the list too, so no
    // map entry outlives its item.
    if (!_deleteList.empty())
      std::erase_if(_active, [this](const auto& item) { return !FindActive(item->key); });
    _deleteList.clear();
    for (auto& item : _addList) {
      if (_byKey.emplace(item->key, item.get()).second) _active.push_back(std::move(item));
    }
    _addList.clear();
  }

  std::vector<std::shared_ptr<UpdateItem>> _active;
  std::unordered_map<std::string, UpdateItem*> _byKey;
  std::vector<std::shared_ptr<UpdateItem>> _addList;
  std::vector<std::string> _deleteList;
};

Timers& timers() {
  return Service<Timers>();
}

Routine CallAfter(float time, Action callback) {
  co_await Seconds(time);
  callback();
}

// The key is taken by value because the coroutine outlives the caller's string. The flag is read
// only before each wait, and it is shared by all loops started under the same key.
Routine CallWhileFlagged(float time, Action callback, std::string key) {
  while (timers().loopFlags[key] && callback) {
    co_await Seconds(time);
    Guarded("timer callback", callback);
  }
}

}  // namespace

WorkTimer& WorkTimer::Instance() {
  auto& carrier = timers().carrier;
  // One already in the scene is adopted before a new one is made.
  if (!carrier) carrier = Scene::Get().root().GetInChildren<WorkTimer>();
  if (!carrier) {
    carrier = &Scene::CreateNode("[WorkTimer]").Add<WorkTimer>();
    Scene::Get().KeepAcrossLoads(carrier->node());
  }
  return *carrier;
}

void WorkTimer::Do(const std::string& key, float time, Action callback, Condition condition, bool loop,
                   int loopCount, bool refresh) {
  timers().Schedule({key, time, std::move(callback), std::move(condition), loop, loopCount}, refresh);
}

void WorkTimer::Do(const Object& obj, const std::string& postKey, float time, Action callback,
                   Condition condition, bool loop, int loopCount, bool refresh) {
  // Passing the object's id lets the item be dropped once the object is gone, which the text of
  // the key alone could not do.
  timers().Schedule({GetObjectKey(obj) + postKey, time, std::move(callback), std::move(condition), loop,
                     loopCount, obj.objectId()},
                    refresh);
}

std::string WorkTimer::Do(float time, Action callback, Condition condition, bool loop, int loopCount) {
  std::string key = fmt::format("#{}", ++timers().lastFreshKey);
  Do(key, time, std::move(callback), std::move(condition), loop, loopCount);
  return key;
}

std::string WorkTimer::GetObjectKey(const Object& obj) {
  // The closing dash keeps id and suffix apart: id 1 with "f" gives "@1-f", while id 0x1f with no
  // suffix gives "@1f-".
  return fmt::format("@{:x}-", obj.objectId().number());
}

void WorkTimer::Stop(const std::string& key) {
  timers().Remove(key);
}

void WorkTimer::ChangeTime(const std::string& key, float time) {
  if (UpdateItem* item = timers().FindActive(key)) item->time = item->timer = time;
}

float WorkTimer::GetTime(const std::string& key) {
  const UpdateItem* item = timers().FindActive(key);
  return item ? item->timer : -1;
}

void WorkTimer::ClearAll() {
  timers().ClearActive();
}

void WorkTimer::Pause() {
  timers().paused = true;
}

void WorkTimer::Resume() {
  timers().paused = false;
}

std::size_t WorkTimer::count() {
  return timers().count();
}

void WorkTimer::DoRoutine(float time, Action callback) {
  Instance().StartRoutine(CallAfter(time, std::move(callback)));
}

void WorkTimer::LoopRoutine(float time, Action callback, const std::string& key) {
  timers().loopFlags[key] = true;
  Instance().StartRoutine(CallWhileFlagged(time, std::move(callback), key));
}

void WorkTimer::StopLoopRoutine(const std::string& key) {
  // The check keeps unknown keys from being added to the table.
  if (timers().loopFlags.contains(key)) timers().loopFlags[key] = false;
}

void WorkTimer::Update() {
  // Any further component of this type does nothing, so time is not counted twice in a frame.
  if (&Instance() == this) timers().Pass();
}

}  // namespace df
