#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace df {

/// Keyed delayed and repeating callbacks on scaled time, all frozen together while the battle is paused.
///
/// An item is pending from Do until the next pass, and only Do sees pending items. An item is dropped when
/// the owner of its callback, or the object of its key, is gone. The component only carries the per-frame
/// pass.
class WorkTimer : public Component {
 public:
  /// While it answers false the item does not count down.
  using Condition = Callback<bool()>;

  /// Made on first use; it survives scene loads.
  static WorkTimer& Instance();

  /// With `loop`, `loopCount` is the number of calls, or negative for no end. A key that is in use is an
  /// error, unless `refresh` replaces its item.
  static void Do(const std::string& key, float time, Action callback, Condition condition = {},
                 bool loop = false, int loopCount = -1, bool refresh = false);
  static void Do(const Object& obj, const std::string& postKey, float time, Action callback,
                 Condition condition = {}, bool loop = false, int loopCount = -1, bool refresh = false);
  /// Schedules under a fresh key, and returns it.
  static std::string Do(float time, Action callback, Condition condition = {}, bool loop = false,
                        int loopCount = -1);

  /// Takes effect at the end of the running pass, or the start of the next.
  static void Stop(const std::string& key);
  static void Stop(const Object& obj, const std::string& postKey) { Stop(GetObjectKey(obj) + postKey); }
  /// Sets the period and restarts the countdown.
  static void ChangeTime(const std::string& key, float time);
  static void ChangeTime(const Object& obj, const std::string& postKey, float time) {
    ChangeTime(GetObjectKey(obj) + postKey, time);
  }
  static bool IsDone(const std::string& key) { return GetTime(key) <= 0; }
  static bool IsDone(const Object& obj, const std::string& postKey) {
    return IsDone(GetObjectKey(obj) + postKey);
  }
  /// The seconds left, or -1 for a key that is not active.
  static float GetTime(const std::string& key);
  static float GetTime(const Object& obj, const std::string& postKey) {
    return GetTime(GetObjectKey(obj) + postKey);
  }

  /// Drops the active items; pending ones stay.
  static void ClearAll();
  static void Pause();
  static void Resume();
  /// Active and pending items together.
  static std::size_t count();

  /// These three ignore Pause.
  static void DoRoutine(float time, Action callback);
  static void LoopRoutine(float time, Action callback, const std::string& key);
  /// The wait in progress still ends with one more call.
  static void StopLoopRoutine(const std::string& key);

  void Update() override;

 private:
  static std::string GetObjectKey(const Object& obj);
};

}  // namespace df
