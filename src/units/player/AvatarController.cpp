/*
 * Switches the player's body between animations and records which item each part wears. Equip and
 * Unequip call each other: putting on clears the part first, and clearing a top or pants puts on
 * the default. Both show or hide slots through HandleHideAvatarSlot.
 */
#include "units/player/AvatarController.h"

#include "data/AvatarSlot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

namespace df {
namespace {

constexpr int kDefaultTop = 100;
constexpr int kDefaultPants = 101;

SpriteRenderer* SlotAt(const std::vector<Handle<SpriteRenderer>>& slots, int index) {
  return index >= 0 && index < std::ssize(slots) ? slots[index].get() : nullptr;
}

}  // namespace

void AvatarController::Describe(Fields& fields) {
  UnitController::Describe(fields);
  fields("avatarSlots", avatarSlots);
  fields("hairSlots", hairSlots);
}

void AvatarController::SetRun() {
  SetAnimatorSpeed(_moveSpeed);
  // A leftover request for the opposite state could otherwise still take effect after this one.
  ResetTrigger("IDLE");
  SetTrigger("RUN");
}

void AvatarController::SetIdle() {
  SetAnimatorSpeed(1);
  ResetTrigger("RUN");
  SetTrigger("IDLE");
}

void AvatarController::Die() {
  // At a slowed run's pace the fall would outlast the wait for the game over, and no revive could come.
  SetAnimatorSpeed(1);
  SetBool("isDie", true);
  SetTrigger("DIE");
}

void AvatarController::Equip(int item) {
  const ResourceItem* row = ResourceItem::Get(item);
  if (!row) return;
  Unequip(row->part);
  avatarData.at(row->part) = item;
  HandleHideAvatarSlot(*row, false);
}

void AvatarController::Unequip(int part) {
  const int worn = avatarData.at(part);
  const ResourceItem* row = worn != 0 ? ResourceItem::Get(worn) : nullptr;
  if (!row) return;
  HandleHideAvatarSlot(*row, true);
  // Must be cleared before the default goes on: Equip calls Unequip again, which stops on finding
  // 0 instead of recursing without end.
  avatarData[part] = 0;
  if (part == ResourceItem::Part::Top) Equip(kDefaultTop);
  if (part == ResourceItem::Part::Pants) Equip(kDefaultPants);
}

void AvatarController::HandleHideAvatarSlot(const ResourceItem& item, bool show) {
  for (const int number : item.hideAvatarSlots) {
    // Numbers below AvatarSlot::Hair give a negative index, for which SlotAt returns null, and are
    // then looked up among the body's slots.
    SpriteRenderer* slot = SlotAt(hairSlots, number - AvatarSlot::Hair);
    if (!slot) slot = SlotAt(avatarSlots, number);
    if (slot) slot->node().SetActive(show);
  }
}

}  // namespace df
