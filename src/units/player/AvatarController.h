#pragma once

#include <array>

#include "data/tables/ResourceItem.h"
#include "units/UnitController.h"

namespace df {

/// The animation layer of the player's body, which also keeps track of the cosmetic items it wears. Those
/// only hide slots: the body has one look.
class AvatarController : public UnitController {
 public:
  void Describe(Fields& fields) override;

  void SetRun();
  void SetIdle();
  void SetAttack() { SetTrigger("ATTACK"); }
  void SetReload() { SetTrigger("RELOAD"); }
  void SetReloadSpeed(float speed) { SetFloat("ReloadSpeed_Float", speed); }
  void Die();
  void Revive() { SetTrigger("REVIVE"); }
  void Lobby() { SetTrigger("LOBBY"); }

  void Equip(int item);
  /// A top and pants are replaced by the default ones.
  void Unequip(int part);

  // Requests for another look, which the body accepts and ignores.

  void SetHair(int /*id*/, int /*color*/) {}
  void SetEye(int /*id*/, int /*color*/) {}
  void SetSkinColorImpl(int /*colorIdx*/) {}
  void SetAvatarSlot(int /*slot*/, const ResourceItem*) {}

  /// By AvatarSlot; those of the hair count from AvatarSlot::Hair.
  std::vector<Handle<SpriteRenderer>> avatarSlots;
  std::vector<Handle<SpriteRenderer>> hairSlots;
  /// The item worn on each ResourceItem::Part; 0 for none.
  std::array<int, ResourceItem::Part::Count> avatarData{};

 private:
  void HandleHideAvatarSlot(const ResourceItem& item, bool show);
};

}  // namespace df
