#pragma once

#include <cstdint>
#include <string_view>

/// The named layers of "Data/Layers.xml", and which of them touch each other.
namespace df::Layers {

inline constexpr int kDefault = 0;
inline constexpr int kMaxCount = 32;

/// -1 for an unknown name.
int Find(std::string_view name);
/// Throws an Error for an unknown name.
int Require(std::string_view name);
std::string_view Name(int layer);

/// One bit for each layer whose colliders meet those of `layer`.
std::uint32_t ContactMask(int layer);

}  // namespace df::Layers
