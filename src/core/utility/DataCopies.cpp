/*
 * Binds a named operation of a node to a callback, refusing an unknown name at creation instead of
 * at the first call.
 */
#include "core/utility/DataCopies.h"

namespace df::Utility {

Callback<void(const Argument&)> CreateDelegate(const std::string& name, Node& target) {
  if (!Fields::FindOperation(target, name)) throw Error("{} has no operation \"{}\"", target.Path(), name);
  return target.Owned([&target, name](const Argument& argument) { CallOperation(target, name, argument); });
}

}  // namespace df::Utility
