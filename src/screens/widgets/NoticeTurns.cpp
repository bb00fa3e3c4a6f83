#include "screens/widgets/NoticeTurns.h"

namespace df {

bool NoticeTurns::Take(const Component& notice) {
  // A notice switched off with its screen has given up its turn.
  if (_holder && _holder.get() != &notice && _holder->isActiveAndEnabled()) return false;
  if (Dimmed()) return false;
  _holder = &notice;
  return true;
}

void NoticeTurns::Give(const Component& notice) {
  if (_holder.get() == &notice) _holder = {};
}

}  // namespace df
