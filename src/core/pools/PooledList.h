#pragma once

#include <deque>
#include <vector>

#include "engine/base/Error.h"

namespace df {

/// Resizes lists by moving elements to and from a fixed stock of spares.
template <class T>
class PooledList {
 public:
  PooledList(int count, const T& sample) : _pool(std::max(count, 0), sample) {}

  /// Surplus elements leave `lst` from its front. An Error when there are too few spares.
  void Rent(int count, std::vector<T>& lst) {
    const auto available = std::ssize(lst) + std::ssize(_pool);
    if (count < 0 || count > available) throw Error("cannot rent {} of {} pooled elements", count, available);
    while (std::ssize(lst) > count) {
      _pool.push_back(std::move(lst.front()));
      lst.erase(lst.begin());
    }
    while (std::ssize(lst) < count) {
      lst.push_back(std::move(_pool.front()));
      _pool.pop_front();
    }
  }

 private:
  std::deque<T> _pool;
};

}  // namespace df
