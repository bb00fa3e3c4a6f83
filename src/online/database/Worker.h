#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace df {

/// A thread that runs jobs in order. When it is destroyed, the jobs still waiting run with a stop already
/// requested: local writes are not lost, and whatever would wait for the network gives up at once.
class Worker {
 public:
  using Job = std::function<void(std::stop_token)>;

  Worker();
  void Post(Job job);

 private:
  void Run(const std::stop_token& stop);

  std::mutex _mutex;
  std::condition_variable_any _posted;
  std::deque<Job> _jobs;
  std::jthread _thread;
};

/// False when a stop was requested before the time had passed.
bool SleepUnlessStopped(std::chrono::milliseconds time, const std::stop_token& stop);

}  // namespace df
