#pragma once

#include <string_view>
#include <vector>

#include "data/tables/ResourceEquipment.h"
#include "engine/base/Callback.h"
#include "units/damage/Buff.h"

namespace df {

/// The buffs and debuffs of one life of a unit, and what they add up to.
class BuffManager {
 public:
  using OnAdded = Callback<void(const std::string& type)>;
  using OnRemoved = OnAdded;

  explicit BuffManager(GameUnit* target);
  virtual ~BuffManager() = default;

  /// Replaces any buff of the same type, unless that one deals more damage over time.
  virtual void Add(std::shared_ptr<Buff> buff);
  /// Makes and adds a buff: `AddBuff("DefBuff", BaseEquipment::FromValues({{"DefPer", "80"}}))`.
  void AddBuff(std::string type, std::shared_ptr<BaseEquipment> equipment, GameUnit* from = nullptr);
  virtual void Remove(std::shared_ptr<Buff> buff);
  void Remove(std::string_view type);
  bool Has(std::string_view type) const;
  void Tick();
  /// Drops every buff and takes its effect back, without telling the listeners.
  void Clear();

  void SetOnAdded(OnAdded callback) { _addedCallback = std::move(callback); }
  void SetOnRemoved(OnRemoved callback) { _removedCallback = std::move(callback); }

  std::vector<BaseEquipment*> GetEquipments() const;
  int GetSum(std::string_view key) const;

  /// In order of arrival.
  std::vector<std::shared_ptr<Buff>> units;
  Handle<GameUnit> target;
  /// The share of damage that is not taken.
  float defPer = 0;
  float moveSpeedPer = 1;
  float attackSpeedPer = 1;
  ResourceEquipment::Attribute attribute = ResourceEquipment::Attribute::Normal;

 private:
  std::shared_ptr<Buff> Find(std::string_view type) const;
  bool IsShownInHud() const;

  OnAdded _addedCallback;
  OnRemoved _removedCallback;
};

}  // namespace df
