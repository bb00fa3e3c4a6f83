/*
 * Translates between material names and shaders through one table indexed by the shader's value,
 * and finds the member behind a float's name. Parsing text uses the same lookup and turns a miss
 * into an Error.
 */
#include "engine/render/Material.h"

#include "engine/base/Error.h"

namespace df {
namespace {

/// In the order of Material::Shader.
constexpr std::array<std::string_view, 4> kNames{"", "UI-Grayscale", "PlainWhite", "PixelSnap"};

}  // namespace

std::optional<Material> Material::Find(std::string_view name) {
  const auto found = std::ranges::find(kNames, name);
  // The empty name is in the table, in the place of Default, so it has to be refused separately:
  // Find never yields the default material.
  if (name.empty() || found == kNames.end()) return std::nullopt;
  return Material(static_cast<Shader>(found - kNames.begin()));
}

std::string_view Material::name() const {
  return kNames[static_cast<int>(_shader)];
}

float Material::*Material::FloatNamed(std::string_view name) {
  if (name == "_EffectAmount") return &Material::_effectAmount;
  if (name == "_BrightnessAmount") return &Material::_brightnessAmount;
  throw Error("materials have no float \"{}\"", name);
}

Material TextCodec<Material>::Parse(std::string_view text) {
  if (text.empty()) return {};
  if (const auto material = Material::Find(text)) return *material;
  throw Error("there is no material \"{}\"", text);
}

}  // namespace df
