#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/TextCodec.h"

namespace df {

/// How a mesh is coloured and placed. It is a small value: copy it, change the copy's floats and hand that
/// on. The default one is "no material", the ordinary look.
///
/// - "UI-Grayscale" drains the colour by "_EffectAmount" and darkens by "_BrightnessAmount", each from 0
/// to 1.
/// - "PlainWhite" fills the picture's shape with the vertex colour.
/// - "PixelSnap" moves vertices to whole pixels, so that tiles meet without seams.
class Material {
 public:
  enum class Shader { Default, Grayscale, PlainWhite, PixelSnap };

  Material() = default;
  explicit Material(Shader shader) : _shader(shader) {}
  static std::optional<Material> Find(std::string_view name);

  std::string_view name() const;
  Shader shader() const { return _shader; }
  explicit operator bool() const { return _shader != Shader::Default; }
  bool operator==(const Material&) const = default;

  /// An unknown name is an Error.
  float GetFloat(std::string_view name) const { return this->*FloatNamed(name); }
  void SetFloat(std::string_view name, float value) { this->*FloatNamed(name) = value; }

 private:
  friend class DrawList;
  static float Material::*FloatNamed(std::string_view name);

  Shader _shader = Shader::Default;
  float _effectAmount = 1;
  float _brightnessAmount = 1;
};

/// A material is written as its name, and none as the empty text.
template <>
struct TextCodec<Material> {
  static Material Parse(std::string_view text);
  static std::string Format(const Material& material) { return std::string(material.name()); }
};

}  // namespace df
