#pragma once

#include <filesystem>
#include <vector>

#include "engine/render/Texture.h"

namespace df {

/// Pixels in memory, with rows running downwards.
struct Picture {
  int width = 0, height = 0;
  std::vector<Pixel> pixels;

  void SavePng(const std::filesystem::path& file) const;

  /// The pixel at a point counted from the lower left corner, as screen points are.
  Pixel At(Vec2 point) const;
};

}  // namespace df
