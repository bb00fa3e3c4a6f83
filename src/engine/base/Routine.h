#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Object.h"

namespace df {

/// `co_await Seconds(0.5f)` in a Routine waits that much scaled time, and at least until the next frame.
struct Seconds {
  constexpr explicit Seconds(float seconds) : value(seconds) {}
  float value;
};

/// `co_await kNextFrame`
inline constexpr Seconds kNextFrame{0};

/// The result type of a function that waits between its steps. Take parameters by value, and keep other
/// objects in Handles across a wait. Write it as a member function: a lambda's captures would not survive.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    float wait = 0;

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always await_transform(Seconds seconds) {
      wait = seconds.value;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { throw; }
  };

  Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
  ~Routine() {
    if (_frame) _frame.destroy();
  }

 private:
  friend class Routines;
  using Frame = std::coroutine_handle<promise_type>;
  explicit Routine(Frame frame) : _frame(frame) {}

  Frame _frame;
};

/// Refers to a started routine until it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(Object* run) : _run(run) {}

  bool running() const { return _run; }
  void Stop() const {
    if (_run) _run->Expire();
  }

 private:
  Handle<Object> _run;
};

/// The service that resumes routines and drops each with its owner.
class Routines {
 public:
  /// Runs `routine` at once, up to its first wait.
  RoutineHandle Start(const Object& owner, Routine routine);
  void StopAllOf(const Object& owner);
  void Update();
  std::size_t count() const { return _runs.size(); }

 private:
  struct Run : Object {
    Run(ObjectId owner, Routine routine) : owner(owner), routine(std::move(routine)) {}
    bool over() const { return !objectId().alive() || !owner.alive(); }

    ObjectId owner;
    Routine routine;
    std::int64_t lastFrame = 0;
  };

  static void Resume(Run& run);

  std::vector<std::unique_ptr<Run>> _runs;
};

}  // namespace df
