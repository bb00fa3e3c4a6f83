/*
 * Puts a material on the node's image while enabled and clears it when disabled. The setters,
 * OnEnable and LateUpdate all go through UpdateProperties, so it also picks up fields that were
 * changed directly.
 */
#include "core/widgets/UI_Grayscale.h"

#include "core/assets/SimpleAssetDB.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace df {

void UI_Grayscale::Describe(Fields& fields) {
  fields("material", material);
  fields("effectAmount", effectAmount);
  fields("brightnessAmount", brightnessAmount);
  fields.Operation("SetEnabled", &UI_Grayscale::SetEnabled);
}

void UI_Grayscale::SetEffectAmount(float amount) {
  effectAmount = amount;
  UpdateProperties();
}

void UI_Grayscale::SetBrightnessAmount(float amount) {
  brightnessAmount = amount;
  UpdateProperties();
}

void UI_Grayscale::SetEnabled(bool enabled) {
  Component::SetEnabled(enabled);
  // Applied here directly, so that the image changes even when the node is inactive.
  enabled ? UpdateProperties() : OnDisable();
}

void UI_Grayscale::UpdateProperties() {
  if (!enabled()) return;
  // Once a material is found it is kept, so a later change of `material` has no effect.
  if (!_material)
    _material = material ? material : SimpleAssetDB::GetMaterial("UI-Grayscale").value_or(Material());
  Material worn = _material;
  worn.SetFloat("_EffectAmount", effectAmount);
  worn.SetFloat("_BrightnessAmount", brightnessAmount);
  image().material = worn;
}

void UI_Grayscale::OnDisable() {
  image().material = {};
}

Image& UI_Grayscale::image() {
  if (!_image) _image = &node().Require<Image>();
  return *_image;
}

}  // namespace df
