#pragma once

#include <memory>

#include "data/UnitKinds.h"

namespace df {

class BaseAI;
class EnemyUnit;

/// Makes the behaviour that a unit row names.
class AIFactory {
 public:
  using Type = AIType;

  /// The behaviour has begun. Null for None, and for a value that names no behaviour.
  static std::unique_ptr<BaseAI> GetAI(EnemyUnit& me, Type type);
};

}  // namespace df
