/*
 * Hands out object identities as a slot plus a generation; raising the generation on release makes
 * old copies of the id read as dead.
 */
#include "engine/base/Object.h"

#include "engine/base/Error.h"

namespace df {

ObjectId ObjectId::Acquire() {
  ObjectId id;
  if (_freeSlots.empty()) {
    id._slot = static_cast<std::uint32_t>(_generations.size());
    _generations.push_back(1);
  } else {
    id._slot = _freeSlots.back();
    _freeSlots.pop_back();
  }
  id._generation = _generations[id._slot];
  return id;
}

void ObjectId::Release() const {
  // Makes the destructor's release harmless after Expire.
  if (!alive()) return;
  // A slot whose generations have run out is never used again.
  if (++_generations[_slot] != 0) {
    _freeSlots.push_back(_slot);
  } else {
    ++_retiredSlots;
  }
}

void ThrowEmptyHandle(const std::type_info& pointerType) {
  std::string name = TypeName(pointerType);
  // Drops the star: the type passed is a pointer, as in "Node*".
  name.pop_back();
  throw Error("used a {} that is not set or no longer exists", name);
}

}  // namespace df
