/*
 * Restarts a component's tween sequence from rewound values, with nothing left half played.
 */
#include "battle/cutscene/BaseTimeControl.h"

#include "engine/tween/Tweens.h"

namespace df {

Tween BaseTimeControl::InitSequence() {
  sequence.Seek(0);
  sequence.Kill();
  sequence = Tweens::Sequence(*this);
  return sequence;
}

}  // namespace df
