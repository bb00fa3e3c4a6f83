#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/base/Callback.h"
#include "engine/base/Error.h"

namespace df {

/// Carries answers from worker threads to a screen's frame step.
class RequestQueue {
 public:
  /// A function for any thread to call. It queues `work` with its arguments, and is harmless once the queue
  /// or the work's owner is gone.
  template <class Function>
  auto Queued(OwnedFunction<Function> work) const {
    return [state = std::weak_ptr(_state), work](auto... arguments) {
      const auto queue = state.lock();
      if (!queue) return;
      const std::scoped_lock lock(queue->mutex);
      queue->requests.push_back([=] { Callback<void(decltype(arguments)...)>{work}(arguments...); });
    };
  }

  /// Runs what is queued, and whatever is queued meanwhile. Main thread only.
  void Drain() const {
    while (const auto request = Take()) Guarded("online answer", request);
  }

 private:
  using Request = std::function<void()>;

  struct State {
    std::mutex mutex;
    std::deque<Request> requests;
  };

  Request Take() const {
    const std::scoped_lock lock(_state->mutex);
    if (_state->requests.empty()) return {};
    Request request = std::move(_state->requests.front());
    _state->requests.pop_front();
    return request;
  }

  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace df
