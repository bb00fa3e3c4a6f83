/*
 * Loads a resource by its path without the extension. The requested type selects the lookup at
 * compile time: templates, sprites and sounds come from their own registries, while text and bytes
 * are read from content files. Each lookup reports a miss as an empty optional, which LoadResource
 * logs in one place.
 */
#include "core/utility/Resources.h"

#include <cstdint>
#include <vector>

#include "core/utility/Formatting.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Content.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/templates/Templates.h"

namespace df::Utility {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::optional<std::string> ReadText(const std::string& stem) {
  // The order matters: when both files exist, the .xml one wins.
  for (const char* extension : {".xml", ".txt"}) {
    if (auto text = Content::Read(stem + extension)) return text;
  }
  return std::nullopt;
}

template <class T>
std::optional<T> FindResource(const std::string& stem) {
  // Turns a null pointer into an empty optional, so a filled one holds a usable pointer.
  const auto unlessNull = [](auto* found) { return found ? std::optional(found) : std::nullopt; };
  if constexpr (std::is_same_v<T, Node*>) {
    return unlessNull(Templates::Find(stem));
  } else if constexpr (std::is_same_v<T, const Sprite*>) {
    return unlessNull(Sprites::Find(stem));
  } else if constexpr (std::is_same_v<T, const AudioClip*>) {
    return unlessNull(AudioClip::Find(stem));
  } else if (const auto text = ReadText(stem); !text) {
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, Bytes>) {
    return Bytes(text->begin(), text->end());
  } else {
    // Text loses its byte order marks, which a parser could trip over; the byte form above keeps
    // the file's content unchanged.
    return ReplaceAll(*text, "\uFEFF", "");
  }
}

}  // namespace

template <class T>
std::optional<T> LoadResource(const std::string& path) {
  const std::string stem = RemoveExtension(path);
  auto resource = FindResource<T>(stem);
  if (!resource) df::Log::Warning("Failed to load the resource {}", stem);
  return resource;
}

// The template's body is visible only here, so a further type needs its own line to link.
template std::optional<std::string> LoadResource(const std::string&);
template std::optional<Bytes> LoadResource(const std::string&);
template std::optional<Node*> LoadResource(const std::string&);
template std::optional<const Sprite*> LoadResource(const std::string&);
template std::optional<const AudioClip*> LoadResource(const std::string&);

// The callback is taken by value so that it lives as long as the suspended routine. An empty
// callback, or one that is already done, ends the wait without a frame passing.
Routine PerformLoadResource(Callback<bool()> isDone) {
  while (isDone && !isDone()) co_await kNextFrame;
}

}  // namespace df::Utility
