/*
 * Plays one clip through Audio and holds the voice id with the start moment, from which time()
 * works out the position by the unscaled clock.
 */
#include "engine/audio/AudioSource.h"

#include "engine/base/Time.h"
#include "engine/scene/Fields.h"

namespace df {

void AudioSource::Describe(Fields& fields) {
  fields("clip", clip);
  fields("volume", volume);
  fields("loop", loop);
  fields.Operation("Play", &AudioSource::Play);
  fields.Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  _voice = loop ? Audio::PlayLooping(clip->name, volume) : Audio::Play(clip->name, volume);
  _startedAt = Time::unscaledNow();
}

void AudioSource::Stop() {
  Audio::Stop(_voice);
  _startedAt.reset();
}

float AudioSource::time() const {
  if (!clip || !_startedAt) return 0;
  const auto played = static_cast<float>(Time::unscaledNow() - *_startedAt);
  // Seven seconds into a 3-second clip, this gives 1 when looping and 3 otherwise.
  return loop ? std::fmod(played, clip->length) : std::min(played, clip->length);
}

}  // namespace df
