/*
 * Chooses the gun's sprites and the names of its parts by walking the rule tables of
 * ResourceWeaponPart. Single matches are tried first, and a match with a child table passes the
 * choice on to it; combinations are asked only when the matches lead to nothing. Reload fills the
 * slots and records whether a FrontB module was chosen, which decides the shoot point, so it has
 * to run again after the equipment changes.
 */
#include "units/equipment/Weapon.h"

#include "battle/Scene_Game.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "units/equipment/EquipmentManager.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

using Part = ResourceWeaponPart::Part;
using Entry = ResourceWeaponPart::Entry;

/// The item whose rules stand for the element of the player's buff.
std::optional<int> GetBuffItem() {
  if (!Scene_Game::Instance || !Scene_Game::Instance->player) return std::nullopt;
  switch (Scene_Game::Instance->player->buffManager->attribute) {
    case ResourceEquipment::Attribute::Ice:
      return 1200;
    case ResourceEquipment::Attribute::Fire:
      return 1201;
    case ResourceEquipment::Attribute::Corrosion:
      return 1202;
    case ResourceEquipment::Attribute::Virus:
      return 1203;
    default:
      return std::nullopt;
  }
}

/// Repeats the choice in the child tables until an entry has none.
template <class Choose>
const Entry* FollowChildren(const ResourceWeaponPart& table, const Choose& choose) {
  // A child table in which nothing fits makes the whole result null; the parent entry is not a
  // fallback.
  const Entry* entry = choose(table);
  while (entry && entry->child) entry = choose(*entry->child);
  return entry;
}

const Entry* FollowMatches(const ResourceWeaponPart& table, bool checkBuff) {
  return FollowChildren(table,
                        [&](const ResourceWeaponPart& rules) { return Weapon::GetMatch(rules, checkBuff); });
}

// Buffs are left out of this choice, so they change the names from GetPart but not the look of the
// gun.
const Sprite* ChooseSprite(Part part) {
  const ResourceWeaponPart* table = ResourceWeaponPart::Get(part);
  if (!table) return nullptr;
  const Entry* entry = FollowMatches(*table, false);
  if (!entry) entry = Weapon::GetMatchCombination(*table);
  return entry ? entry->iconSprite() : nullptr;
}

}  // namespace

void WeaponPart::Describe(Fields& fields) {
  fields("spriteRenderer", spriteRenderer);
}

void WeaponPart::Set(const Sprite* sprite) {
  spriteRenderer->sprite = sprite;
}

const Sprite* WeaponPart::sprite() const {
  return spriteRenderer->sprite;
}

void Weapon::WeaponPartPair::Describe(Fields& fields) {
  fields("part", part);
  fields("target", target);
}

void Weapon::Describe(Fields& fields) {
  fields("parts", parts);
  fields("shootPointA", shootPointA);
  fields("shootPointB", shootPointB);
}

void Weapon::Reload() {
  for (const WeaponPartPair& pair : parts) Attach(pair.part, GetSlotSprite(pair.part));
  // Asked of the rules and not of the slot, because the FrontB slot may be showing the FrontA
  // module.
  _hasFrontB = ChooseSprite(Part::FrontB) != nullptr;
}

const Sprite* Weapon::GetSlotSprite(Part slot) {
  const bool isFront = slot == Part::FrontA || slot == Part::FrontB;
  // With only a FrontA module, the FrontB slot shows it and the FrontA slot is empty; with both,
  // each slot shows its own.
  if (!isFront || ChooseSprite(Part::FrontB)) return ChooseSprite(slot);
  // Nothing sits between the barrel and the receiver, so the barrel moves back.
  return slot == Part::FrontB ? ChooseSprite(Part::FrontA) : nullptr;
}

void Weapon::Attach(Part part, const Sprite* sprite) {
  if (WeaponPart* slot = FindSlot(part)) slot->Set(sprite);
}

WeaponPart* Weapon::FindSlot(Part part) const {
  const auto found = std::ranges::find(parts, part, &WeaponPartPair::part);
  return found == parts.end() ? nullptr : found->target.get();
}

Vec3 Weapon::GetShootPosition() const {
  return GetShootPoint().worldPosition();
}

std::string Weapon::GetPart(Part part, bool checkBuff) {
  const ResourceWeaponPart* table = ResourceWeaponPart::Get(part);
  if (!table) return {};
  const Entry* entry = FollowMatches(*table, checkBuff);
  if (!entry) entry = FollowChildren(*table, GetMatchCombination);
  return entry ? entry->result : std::string();
}

const ResourceWeaponPart::Match* Weapon::GetMatch(const ResourceWeaponPart& table, bool checkBuff) {
  // The buff's item need not be equipped, nor is its level compared. A table without a rule for it
  // falls through to the ordinary search.
  if (const auto buffItem = checkBuff ? GetBuffItem() : std::nullopt) {
    const auto found = std::ranges::find(table.matches, *buffItem, &ResourceWeaponPart::Match::target);
    if (found != table.matches.end()) return &*found;
  }
  const EquipmentManager& equipment = EquipmentManager::Instance();
  // The order of the table is its priority: the first rule that fits wins.
  for (const auto& match : table.matches) {
    // A negative target fits without any item, so rules placed after it are not reached by this
    // loop.
    if (match.target < 0) return &match;
    if (equipment.IsEquipped(match.target) && equipment.GetEquipment(match.target)->level >= match.level)
      return &match;
  }
  return nullptr;
}

const ResourceWeaponPart::Combination* Weapon::GetMatchCombination(const ResourceWeaponPart& table) {
  const auto isEquipped = [](int id) { return EquipmentManager::Instance().IsEquipped(id); };
  for (const auto& combination : table.combinations) {
    // A combination that requires nothing fits too, so it can serve as the last, general case.
    if (std::ranges::all_of(combination.requires_, isEquipped)) return &combination;
  }
  return nullptr;
}

}  // namespace df
