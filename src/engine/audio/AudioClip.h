#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/TextCodec.h"

namespace df {

enum class AudioCategory { BGM, FX };

/// A sound or a piece of music that the build rendered from content/Audio. Plain pointers to clips may be
/// kept.
struct AudioClip {
  std::string name;
  std::filesystem::path file;
  /// In seconds.
  float length = 0;
  AudioCategory category = AudioCategory::FX;

  /// Null for an unknown name.
  static const AudioClip* Find(std::string_view name);
  /// Adds the clips of another rendered index, for as long as the Engine runs.
  static void AddIndex(const std::filesystem::path& index);
};

/// A clip is written as its name, and none as the empty text.
template <>
struct TextCodec<const AudioClip*> {
  static const AudioClip* Parse(std::string_view text);
  static std::string Format(const AudioClip* clip) { return clip ? clip->name : ""; }
};

}  // namespace df
