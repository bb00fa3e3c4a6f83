#pragma once

#include <string_view>

namespace df {

/// The numbers of the sprite slots of the player's avatar. Hair slots count from 100.
struct AvatarSlot {
  enum : int {
    WeaponF,
    WeaponFTop,
    WeaponFBody,
    WeaponFBottom,
    WeaponB,
    WeaponBTop,
    WeaponBBody,
    WeaponBBottom,
    Hat,
    HatBackL,
    HatBackR,
    TopTorso,
    TopArmF,
    TopArmB,
    TopHandF,
    TopHandB,
    PantsTorso,
    PantsTorsoF,
    PantsLegF,
    PantsLegB,
    PantsFootF,
    PantsFootB,
    FaceAcc,
    EyeAcc,
    Cape,
    GloveHandF,
    GloveHandB,
    ShoesFootF,
    ShoesFootB,
    Hair = 100,
    HairFront,
    HairBackL,
    HairBackR,
    Eye = HairBackR,
  };

  /// -1 for a name that is no slot.
  static int Parse(std::string_view name);
  static bool IsTop(int slot) { return slot >= TopTorso && slot <= TopHandB; }
  static bool IsPants(int slot) { return slot >= PantsTorso && slot <= PantsFootB; }
};

}  // namespace df
