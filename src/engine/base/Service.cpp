/*
 * Keeps the teardown functions of services and runs them newest first.
 */
#include "engine/base/Service.h"

#include <vector>

namespace df {
namespace {

constinit std::vector<void (*)()> destroyers;

}  // namespace

void ServiceList::Add(void (*destroy)()) {
  destroyers.push_back(destroy);
}

void ServiceList::DestroyAll() {
  while (!destroyers.empty()) {
    const auto destroy = destroyers.back();
    // Removed before the call, so a service made during teardown is listed and ended too.
    destroyers.pop_back();
    destroy();
  }
}

}  // namespace df
