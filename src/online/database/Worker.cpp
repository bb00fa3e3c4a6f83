/*
 * Runs posted jobs one after another on a single thread, which sleeps while the queue is empty.
 */
#include "online/database/Worker.h"

#include "engine/base/Error.h"

namespace df {

// The thread is the last member declared, so the mutex and the queue exist before Run uses them
// and outlive it.
Worker::Worker() : _thread([this](const std::stop_token& stop) { Run(stop); }) {}

void Worker::Post(Job job) {
  const std::scoped_lock lock(_mutex);
  _jobs.push_back(std::move(job));
  _posted.notify_one();
}

void Worker::Run(const std::stop_token& stop) {
  for (;;) {
    std::unique_lock lock(_mutex);
    // After a stop this still gives true while jobs are left, so the loop ends only once the queue
    // is empty.
    if (!_posted.wait(lock, stop, [this] { return !_jobs.empty(); })) return;
    const Job job = std::move(_jobs.front());
    _jobs.pop_front();
    // Released before the job runs, so that Post does not wait for a slow one.
    lock.unlock();
    Guarded("online service", [&] { job(stop); });
  }
}

bool SleepUnlessStopped(std::chrono::milliseconds time, const std::stop_token& stop) {
  std::mutex mutex;
  std::unique_lock lock(mutex);
  // The predicate is never true, so a spurious wake-up does not end the sleep early.
  std::condition_variable_any().wait_for(lock, stop, time, [] { return false; });
  return !stop.stop_requested();
}

}  // namespace df
