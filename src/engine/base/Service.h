#pragma once

#include <memory>

namespace df {

/// Keeps the services of the running Engine and ends them, newest first, when it shuts down.
class ServiceList {
 public:
  static void Add(void (*destroy)());
  static void DestroyAll();
};

template <class T>
inline T* serviceInstance = nullptr;

/// The one instance of T, made on first use. It lives through scene loads and ends with the Engine, so a
/// new Engine starts like a new process. Main thread only; T's constructor must not ask for T again.
template <class T>
T& Service() {
  if (!serviceInstance<T>) [[unlikely]] {
    serviceInstance<T> = std::make_unique<T>().release();
    ServiceList::Add([] {
      delete serviceInstance<T>;
      serviceInstance<T> = nullptr;
    });
  }
  return *serviceInstance<T>;
}

}  // namespace df
