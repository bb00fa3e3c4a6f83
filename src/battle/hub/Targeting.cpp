#include "battle/Scene_Game.h"

#include "data/tables/ResourceUnit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "units/EnemyUnit.h"
#include "units/equipment/EquipmentManager.h"
#include "units/field/WorldObject.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

/// A rival has to be this much nearer or further before the aim leaves its target.
constexpr float kKeepMargin = 13;

bool IsTargetable(const GameUnit* unit) {
  return unit && unit->live && !unit->hide;
}

/// The earliest of the nearest. `accepts` is asked last, because it may cast a ray.
template <class T, class Filter>
T* FindNearest(const std::vector<Handle<T>>& candidates, const Vec3& position, int way, float maxRange,
               const Filter& accepts) {
  T* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (T* candidate : candidates) {
    if (!candidate) continue;
    const Vec3 offset = candidate->node().position() - position;
    const float distance = glm::length(offset);
    const bool outOfRange = maxRange > 0 && distance > maxRange;
    const bool wrongSide = static_cast<float>(way) * offset.x < 0;
    if (outOfRange || wrongSide || distance >= best || !accepts(*candidate)) continue;
    nearest = candidate;
    best = distance;
  }
  return nearest;
}

}  // namespace

EnemyUnit* Scene_Game::FindNearestTarget(const Vec3& position, std::span<const Handle<GameUnit>> except,
                                         int way, float maxRange, bool checkCanShoot) const {
  return FindNearest(enemies, position, way, maxRange, [&](const EnemyUnit& enemy) {
    const bool excepted = std::ranges::any_of(except, [&](const GameUnit* unit) { return unit == &enemy; });
    return !excepted && IsTargetable(&enemy) && (!checkCanShoot || CanShoot(&enemy));
  });
}

WorldObject* Scene_Game::FindNearestObject(const Vec3& position, int way, float maxRange) const {
  return FindNearest(worldObjects, position, way, maxRange,
                     [](const WorldObject& object) { return object.playerCanAutoTarget; });
}

bool Scene_Game::CanShoot(const EnemyUnit* target) const {
  const Vec2 from = player->shootPoint();
  const Vec2 line = Vec2(target->pos()) - from;
  const auto hits = Physics::RaycastAll(from, Normalized(line), glm::length(line));
  return std::ranges::none_of(hits,
                              [](const auto& hit) { return hit.collider->node().name.starts_with("Wall"); });
}

// A shot flies from the muzzle to the middle of the body, and stops at a wall or at a standing piece of cover
// that catches shots.
bool Scene_Game::HasClearShot(const EnemyUnit& target) const {
  const Vec2 from = player->shootPoint();
  const ResourceUnit& row = *target.resUnit;
  const Vec2 line = Vec2(target.pos()) + Vec2(0, row.floatingY + row.height / 2) - from;
  return std::ranges::none_of(
      Physics::RaycastAll(from, Normalized(line), glm::length(line)), [](const auto& hit) {
        if (hit.collider->node().name.starts_with("Wall")) return true;
        const WorldObject* cover = hit.collider->node().template GetInParents<WorldObject>();
        return cover && cover->live() && cover->arrowHit && !cover->arrowPassThrough;
      });
}

EnemyUnit* Scene_Game::FindTargetCandidate() const {
  const auto& equipment = EquipmentManager::Instance();
  const Vec3 position = player->node().position();
  const auto range = static_cast<float>(player->arrowRange + equipment.GetValueSum("ArrowRange"));

  // Only what is on the screen: Van does not shoot at what the player cannot see. The view goes after an
  // enemy nearby first (KeepTheFocusInView), and brings it in.
  const Affine toScreen = mainCamera->WorldToScreen();
  const Bounds screen{Vec2(0), Screen::size()};
  const auto inView = [&](const EnemyUnit& enemy) {
    return IsTargetable(&enemy) && screen.Contains(toScreen.Apply(enemy.GetCenter()));
  };
  // The nearest enemy that a shot reaches comes first; one in sight behind cover, which the shots would have
  // to break first, only when there is none.
  EnemyUnit* visible = FindNearest(enemies, position, 0, range, [&](const EnemyUnit& enemy) {
    return inView(enemy) && HasClearShot(enemy);
  });
  if (!visible) {
    visible = FindNearest(enemies, position, 0, range,
                          [&](const EnemyUnit& enemy) { return inView(enemy) && CanShoot(&enemy); });
  }
  if (!equipment.HasValue("IgnoreCanShoot")) return visible;
  EnemyUnit* nearest = FindNearest(enemies, position, 0, range, inView);
  return visible && player->Distance(visible) <= player->Distance(nearest) ? visible : nearest;
}

void Scene_Game::CheckTarget() {
  const bool targetLost = player->target.id().isSet() && !IsTargetable(player->target);
  if (!std::exchange(_requestCheckTarget, false) && !targetLost) return;

  EnemyUnit* candidate = FindTargetCandidate();
  const bool keep = candidate && IsTargetable(player->target) &&
                    std::abs(player->Distance(candidate) - player->Distance(player->target)) < kKeepMargin;
  if (!keep) {
    player->SetTarget(candidate);
    ClonedPlayerDo(Unowned([chosen = Handle<GameUnit>(candidate)](PlayerUnit& clone) {
      clone.SetTarget(IsTargetable(chosen) ? chosen.get() : nullptr);
    }));
    if (!candidate) {
      player->SetObjectTarget(
          FindNearestObject(player->node().position(), 0, static_cast<float>(player->arrowRange)));
    }
  }
  for (EnemyUnit* enemy : enemies) {
    if (enemy) enemy->SetAutoTargeted(enemy == player->target.get());
  }
}

}  // namespace df
