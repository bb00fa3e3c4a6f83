#pragma once

#include <filesystem>
#include <span>

namespace df::atlas {

using Files = std::span<const std::filesystem::path>;

/// Packs the sprites of `sheets` into pages "<name>_<n>.png" beside the manifest "<name>.atlas" that
/// describes them.
void BakeGroup(const std::filesystem::path& manifest, Files sheets);

/// Joins group manifests into the one file the game reads, refusing a sprite name that occurs twice.
void WriteIndex(const std::filesystem::path& index, Files manifests);

/// Draws a labelled contact sheet at `zoom` times the baked size.
void WritePreview(const std::filesystem::path& png, Files sheets, double zoom);

}  // namespace df::atlas
