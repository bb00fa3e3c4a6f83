#pragma once

#include <functional>
#include <utility>

#include "data/save/PlayerData.h"
#include "engine/base/Service.h"
#include "units/equipment/BaseEquipment.h"
#include "units/equipment/ValueSums.h"

namespace df {

/// The player's items, which of them are on the gun, and what their values add up to.
///
/// An item's pointer is good until it is removed; keep a Handle beyond the current step.
class EquipmentManager {
 public:
  using Value = ResourceEquipment::Value;
  using ItemFilter = std::function<bool(const BaseEquipment&)>;
  using RowFilter = ResourceEquipment::Filter;

  static constexpr int kDefaultWeaponId = 1000;

  static EquipmentManager& Instance() { return Service<EquipmentManager>(); }

  // Owning and wearing.

  void Init() {}
  /// Applies the row's one-off effects, and keeps the item unless it is an instant one.
  void Add(int id, int level);
  /// Also takes the item off the gun.
  void Remove(int id);
  void Equip(int id);
  void UnEquip(int id);
  void Clear();
  /// Takes a copy, because equipping may save and so rebuild the stored list.
  void LoadData(const std::vector<EquipmentData>& datas);

  bool Has(int id) const { return GetEquipment(id) != nullptr; }
  BaseEquipment* GetEquipment(int id) const;
  bool IsEquipped(int id) const;
  BaseEquipment* GetPart(ResourceEquipment::Part part) const;
  int GetEquipmentCount(int id) const;
  int GetAllEquipmentCount() const { return static_cast<int>(_equipments.size()); }
  int GetTypeCount(ResourceEquipment::Type type, bool includeSet) const;
  std::vector<BaseEquipment*> GetEquippedItems(const ItemFilter& cond) const;
  std::vector<BaseEquipment*> GetAll(const ItemFilter& cond = nullptr) const;

  // Values, over the equipped items and then the items behind the player's buffs.

  std::vector<BaseEquipment*> GetCurrentEquipments() const;
  int GetValueSum(std::string_view key) const { return sums().Find(key).whole; }
  float GetValueSumF(std::string_view key) const { return sums().Find(key).real; }
  /// The float sum of a value written in percent, as a share.
  float GetShare(std::string_view key) const { return GetValueSumF(key) / 100; }
  /// The same of the whole-number sum.
  float GetWholeShare(std::string_view key) const { return static_cast<float>(GetValueSum(key)) / 100; }
  bool HasValue(std::string_view key) const { return !sums().Find(key).values.empty(); }
  /// The first holder's, or the empty Value.
  Value GetValue(std::string_view key) const;
  std::vector<Value> GetValues(std::string_view key) const { return sums().Find(key).values; }
  std::vector<Value> GetValuesStartWith(std::string_view keyword) const;
  bool HasAttribute(ResourceEquipment::Attribute attribute) const;

  /// Gives the player and its clones the attack, health and speeds that follow from the values.
  void UpdatePlayer();
  void AddAtkBonus(int atk);

  // Random picks, as item ids; -1 when nothing qualifies.

  int PickEquipment(const RowFilter& cond = nullptr) const;
  int PickBoxEquipment(int npcID) const;
  std::vector<int> PickShopEquipments(int altarIndex) const;
  std::vector<int> PickBossEquipments() const;

  // No set of items has an effect of its own.

  float GetTypeRatio(ResourceEquipment::Type) const { return 1; }
  void SetTypeRatio(ResourceEquipment::Type, float /*ratio*/) {}
  int GetSetLevel(ResourceEquipment::Type) const { return 0; }
  std::pair<ResourceEquipment::Type, int> GetSetLevelIf(int /*item*/) const {
    return {ResourceEquipment::Type::None, 0};
  }
  void CheckSetEffect() {}

  /// Attack bought during this run. It is not saved.
  int atkBonus = 0;

 private:
  using Item = std::shared_ptr<BaseEquipment>;
  using Rows = std::vector<const ResourceEquipment*>;

  Item FindOwned(int id) const;
  void TakeOff(const Item& item);
  void HandleLoadoutChanged();
  void CollectSources(std::vector<BaseEquipment*>& into) const;
  const ValueSums& sums() const;
  int ComputeMaxHp(int baseHp) const;

  bool ConditionMatch(const ResourceEquipment& row, bool altarCondition, int altarIndex) const;
  Rows GetNormalItems(const RowFilter& cond) const;
  const ResourceEquipment* GetNextAbility(int id) const;
  /// Draws a row that may join `picked`; -1 when the draws run out.
  int Draw(const Rows& pool, const std::vector<int>& picked) const;

  /// In the order they were acquired.
  std::vector<Item> _equipments;
  /// In the order they were equipped, one for each part at most.
  std::vector<Item> _equippedItems;
  mutable ValueSums _sums;
  mutable std::vector<BaseEquipment*> _sourceBuffer;
};

}  // namespace df
