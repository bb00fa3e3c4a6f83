#pragma once

#include <gmock/gmock.h>

#include "support/BattleFixture.h"
#include "units/equipment/EquipmentManager.h"
#include "units/projectiles/Arrow.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {

/// The arena, with the player holding a plain gun: attack 10, speed 400, three rounds, a reload of one second
/// and no critical hits.
class CombatFixture : public BattleFixture {
 protected:
  static constexpr int kPlainGun = 80000;

  /// Makes up an item with these values, and gives its id. Call it before Begin.
  int Item(std::string_view values, std::string_view part = "Top") {
    AddRows("Equipments",
            fmt::format("<Equipment ID='{}'><Part>{}</Part>{}</Equipment>", ++_lastItem, part, values));
    return _lastItem;
  }

  void Begin(std::initializer_list<int> items = {}) {
    AddRows("Equipments", fmt::format("<Equipment ID='{}'><Atk>10</Atk><ArrowSpeed>400</ArrowSpeed>"
                                      "<ReloadTime>1</ReloadTime></Equipment>",
                                      kPlainGun));
    EnterArena();
    // Nothing hurts on a cleared stage.
    stage().cleared = false;
    Equip(kPlainGun);
    for (const int id : items) Equip(id);
    Step();
  }

  /// A sturdy enemy that does nothing, already aimed at if it is the nearest.
  EnemyUnit& Dummy(Vec2 position) {
    EnemyUnit& dummy = SpawnEnemy(kDummy, position);
    dummy.hp = dummy.maxHp = 1000;
    hub().CheckTarget();
    return dummy;
  }
  static int Lost(const GameUnit& unit) { return unit.maxHp - unit.hp; }

  /// One volley at once, without the animation.
  static std::vector<Arrow*> Volley() {
    ArrowFactory::Instance->Clear();
    player().ShootSkill(0);
    return ArrowFactory::Instance->arrows();
  }
  /// What each enemy loses, from full health, to one volley and whatever follows from it.
  std::vector<int> LossesToAVolley(std::span<EnemyUnit* const> enemies) {
    for (EnemyUnit* enemy : enemies) enemy->SetHp(enemy->maxHp);
    Volley();
    Run(1.5f);
    std::vector<int> lost;
    lost.reserve(enemies.size());
    for (const EnemyUnit* enemy : enemies) lost.push_back(Lost(*enemy));
    return lost;
  }
  /// One whole attack, as by the button.
  void Fire() {
    hub().OnClickAttack();
    ASSERT_TRUE(RunUntil([] { return !player().isAttacking(); }));
  }
  static void Hurt(int damage) { player().Damaged({.value = damage}, nullptr); }
  static EquipmentManager& items() { return EquipmentManager::Instance(); }

 private:
  int _lastItem = kPlainGun;
};

}  // namespace df
