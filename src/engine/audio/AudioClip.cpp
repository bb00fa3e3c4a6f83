/*
 * Reads tab-separated indexes into one map from name to clip, which Find and the text codec look
 * names up in. An index that cannot be read or has a short line throws.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <map>

#include "engine/base/Content.h"
#include "engine/base/Error.h"
#include "engine/base/Service.h"

namespace df {
namespace {

/// The contents of the indexes that tools/bake-audio.sh writes.
struct ClipIndex {
  std::map<std::string, AudioClip, std::less<>> clips;

  ClipIndex() { Add(Content::BakedFolder() / "Audio/Clips.tsv"); }

  void Add(const std::filesystem::path& index) {
    std::ifstream file(index);
    if (!file) throw Error("{}: cannot be read", index.string());
    for (std::string line; std::getline(file, line);) {
      const auto columns = Split(line, "\t");
      // The columns are name, file relative to the index's folder, length in seconds and kind.
      if (columns.size() < 4) throw Error("{}: \"{}\" is no clip", index.string(), line);
      const std::string name(columns[0]);
      // A name that comes again overwrites the clip in place, and map entries do not move, so kept
      // pointers remain valid.
      clips[name] = {name, index.parent_path() / columns[1], FromText<float>(columns[2]),
                     columns[3] == "music" ? AudioCategory::BGM : AudioCategory::FX};
    }
  }
};

}  // namespace

const AudioClip* AudioClip::Find(std::string_view name) {
  const auto& clips = Service<ClipIndex>().clips;
  const auto found = clips.find(name);
  return found == clips.end() ? nullptr : &found->second;
}

void AudioClip::AddIndex(const std::filesystem::path& index) {
  Service<ClipIndex>().Add(index);
}

const AudioClip* TextCodec<const AudioClip*>::Parse(std::string_view text) {
  const AudioClip* clip = AudioClip::Find(text);
  // Stricter than Find: a wrong name in a text is an error, while the empty text means no clip.
  if (!clip && !text.empty()) throw Error("there is no sound \"{}\"", text);
  return clip;
}

}  // namespace df
