#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace df {

class Image;

/// Drains the colour from the image on its node while it is enabled.
class UI_Grayscale : public Component {
 public:
  /// The registry's "UI-Grayscale" when there is none.
  Material material;
  /// From 0 to 1. A change shows by the end of the frame, or at once through the setters.
  float effectAmount = 1, brightnessAmount = 1;

  float EffectAmount() const { return effectAmount; }
  float BrightnessAmount() const { return brightnessAmount; }
  void SetEffectAmount(float amount);
  void SetBrightnessAmount(float amount);
  /// Unlike Component::SetEnabled, it also reaches the image of an inactive node.
  void SetEnabled(bool enabled);
  void UpdateProperties();

  void Describe(Fields& fields) override;
  void OnEnable() override { UpdateProperties(); }
  void LateUpdate() override { UpdateProperties(); }
  void OnDisable() override;

 private:
  Image& image();

  Handle<Image> _image;
  Material _material;
};

}  // namespace df
