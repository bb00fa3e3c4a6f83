/*
 * Answers each question with a new cast at the pointer's current position; nothing is kept between
 * calls, so answers follow the pointer and the interface as they change.
 */
#include "core/utility/PointerQueries.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Pointers.h"

namespace df::Utility {
namespace {

std::vector<Node*> UnderPointer() {
  return Pointers::Cast(Pointers::position());
}

}  // namespace

bool IsPointerOver(const Node& target) {
  return std::ranges::count(UnderPointer(), &target) > 0;
}

bool IsPointerOverUIObject() {
  return !UnderPointer().empty();
}

Node* GetCurrentSelectedObject() {
  const auto hits = UnderPointer();
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace df::Utility
