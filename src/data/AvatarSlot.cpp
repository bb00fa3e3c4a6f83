/*
 * Turns a slot name into its number by an exact, case-sensitive lookup.
 */
#include "data/AvatarSlot.h"

#include <map>

namespace df {

int AvatarSlot::Parse(std::string_view name) {
  // Built on the first call; the keys view string literals, which outlive it. A slot added to the
  // enum needs a line here too, or its name parses as -1. "Eye" and "HairBackR" both give 103, so
  // a number does not always lead back to one name.
  static const std::map<std::string_view, int> slots = {
      {"WeaponF", WeaponF},
      {"WeaponFTop", WeaponFTop},
      {"WeaponFBody", WeaponFBody},
      {"WeaponFBottom", WeaponFBottom},
      {"WeaponB", WeaponB},
      {"WeaponBTop", WeaponBTop},
      {"WeaponBBody", WeaponBBody},
      {"WeaponBBottom", WeaponBBottom},
      {"Hat", Hat},
      {"HatBackL", HatBackL},
      {"HatBackR", HatBackR},
      {"TopTorso", TopTorso},
      {"TopArmF", TopArmF},
      {"TopArmB", TopArmB},
      {"TopHandF", TopHandF},
      {"TopHandB", TopHandB},
      {"PantsTorso", PantsTorso},
      {"PantsTorsoF", PantsTorsoF},
      {"PantsLegF", PantsLegF},
      {"PantsLegB", PantsLegB},
      {"PantsFootF", PantsFootF},
      {"PantsFootB", PantsFootB},
      {"FaceAcc", FaceAcc},
      {"EyeAcc", EyeAcc},
      {"Cape", Cape},
      {"GloveHandF", GloveHandF},
      {"GloveHandB", GloveHandB},
      {"ShoesFootF", ShoesFootF},
      {"ShoesFootB", ShoesFootB},
      {"Hair", Hair},
      {"HairFront", HairFront},
      {"HairBackL", HairBackL},
      {"HairBackR", HairBackR},
      {"Eye", Eye},
  };
  const auto found = slots.find(name);
  // 0 is a real slot, WeaponF, so a miss needs a negative number.
  return found == slots.end() ? -1 : found->second;
}

}  // namespace df
