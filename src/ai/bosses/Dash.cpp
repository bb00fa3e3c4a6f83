#include "ai/bosses/Dash.h"

#include "ai/BaseAI.h"
#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "core/utility/Geometry.h"
#include "engine/base/Time.h"
#include "units/EnemyUnit.h"

namespace df {
namespace {

constexpr float kDefaultDistance = 50;
constexpr float kDefaultSpeedRatio = 10;

}  // namespace

Dash::Dash(const ResourceUnit& row)
    : _rushDistance(row.GetValueFloat("RushDistance", kDefaultDistance)),
      _rushSpeed(row.GetValueFloat("RushSpeed", row.speed * kDefaultSpeedRatio)),
      _reach(row.GetValueFloat("RushReach", 0)) {}

void Dash::Aim(EnemyUnit& unit, Vec2 point) {
  _direction = Utility::GetArrowVector(unit.pos(), point);
  _speed = _rushSpeed;
  unit.SetFlip(_direction.x > 0);
  unit.Stop();
}

bool Dash::Advance(EnemyUnit& unit) {
  const float step = _speed * Time::delta();
  // The front of the body stops at the room's wall, so that its picture stays inside; it still rams what
  // stands in the room.
  const Vec2 ahead = Vec2(unit.pos()) + _direction * step;
  const Vec2 front = ahead + _direction * std::max(_reach, unit.GetMoveColliderWidth() / 2);
  if (BaseAI::IsFree(ahead) && !Scene_Game::Instance->currentMap->IsWall(front)) unit.SetPosition(ahead);
  _currentRushDistance += step;
  return _currentRushDistance >= _rushDistance;
}

}  // namespace df
