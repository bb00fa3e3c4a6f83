/*
 * Reads a track's binding and clips from its element and works out how much a clip counts at a
 * given moment. Load runs once on a new track; after that Evaluate sets the weights and passes
 * control to Mix, where a subclass acts on them. The registry at the end maps element names to
 * factories, and what it creates must still be loaded.
 */
#include "engine/timeline/TimelineTrack.h"

#include "engine/scene/Scene.h"
#include "engine/timeline/Director.h"
#include "engine/timeline/StandardTracks.h"

namespace df {
namespace {

constexpr std::string_view kTimingAttributes[] = {"start", "length", "holdBefore", "holdAfter"};

// The end is excluded, so of two clips that meet at 2 only the later one covers time 2, and a clip
// of length 0 covers nothing.
bool Covers(const TimelineClip& clip, double time) {
  return clip.start <= time && time < clip.end();
}

/// How far `later` has taken over from `earlier` at a time that both cover; none when one lies inside the
/// other.
std::optional<float> CrossFade(const TimelineClip& earlier, const TimelineClip& later, double time) {
  if (earlier.start >= later.start || earlier.end() >= later.end()) return std::nullopt;
  // With clips from 0 to 4 and from 3 to 6, time 3.25 gives 0.25. Both cover the time, so the
  // overlap is longer than zero.
  return static_cast<float>((time - later.start) / (earlier.end() - later.start));
}

}  // namespace

void TimelineTrack::Bind(const XmlElement& element, Director& director) {
  element.AllowOnly({"node", "sceneNode"});
  _director = &director;
  if (const auto* reference = element.FindAttribute("node")) {
    _bound = Blaming(reference->where, "node",
                     [&] { return ResolveReference(reference->value, &director.node()); });
  } else if (const auto* path = element.FindAttribute("sceneNode")) {
    _bound = Scene::Get().root().Find(path->value);
    if (!_bound) Log::Warning("{}: the scene has no node \"{}\"", path->where.ToString(), path->value);
  }
}

void TimelineTrack::Load(const XmlElement& element, Director& director) {
  // Must come before the clips, because LoadClip may resolve references against the bound node.
  Bind(element, director);
  // Copied, as the timing attributes are erased below so that LoadClip sees only the rest.
  for (XmlElement clip : element.children) {
    if (clip.name != "Clip") throw ContentError(clip.where, "expected <Clip>, found <{}>", clip.name);
    _clips.push_back({clip.Require<double>("start"), clip.Get("length", 0.0), clip.Get("holdBefore", false),
                      clip.Get("holdAfter", false)});
    if (_clips.back().start < 0 || _clips.back().length < 0) {
      throw ContentError(clip.where, "a clip's start and length cannot be negative");
    }
    std::erase_if(clip.attributes, [](const XmlAttribute& attribute) {
      return std::ranges::count(kTimingAttributes, attribute.name);
    });
    LoadClip(clip);
  }
}

void TimelineTrack::LoadClip(const XmlElement& rest) {
  rest.AllowOnly({});
}

double TimelineTrack::end() const {
  double end = 0;
  for (const auto& clip : _clips) end = std::max(end, clip.end());
  return end;
}

void TimelineTrack::Evaluate(double previous, double time) {
  // A clip from 1.00 to 1.02 lies wholly within a frame from 0.99 to 1.05 and gets weight 1 for
  // it, though it does not cover 1.05.
  for (auto& clip : _clips)
    clip.weight = clip.start > previous && clip.end() <= time ? 1 : WeightAt(clip, time);
  Mix(time);
}

float TimelineTrack::WeightAt(const TimelineClip& clip, double time) const {
  if (!Covers(clip, time)) {
    const bool before = time < clip.start;
    // A hold reaches only to the neighbouring clip. With clips from 0 to 2 and from 5 to 6, the
    // second held before, time 3 gives it 1, but time 1 gives 0 because the first is still
    // running.
    const auto comesBetween = [&](const TimelineClip& other) {
      return before ? other.end() > time && other.start < clip.start
                    : other.start <= time && other.end() > clip.end();
    };
    return (before ? clip.holdBefore : clip.holdAfter) && std::ranges::none_of(_clips, comesBetween) ? 1 : 0;
  }
  float weight = 1;
  for (const auto& other : _clips) {
    if (!Covers(other, time)) continue;
    // The first factor fades this clip in over an earlier one, the second fades it out under a
    // later one. Compared with itself, or with a clip nested in or around it, both factors are 1.
    weight *= CrossFade(other, clip, time).value_or(1) * (1 - CrossFade(clip, other, time).value_or(0));
  }
  return weight;
}

TrackKinds::TrackKinds() {
  Add<ActivationTrack, AnimationTrack, ControlTrack>();
}

void TrackKinds::Add(const std::type_info& type, Factory factory) {
  const std::string name = TypeName(type);
  // Keeps what follows the last colon, or the whole name if there is none. A later kind with the
  // same bare name replaces the earlier one.
  _factories[name.substr(name.rfind(':') + 1)] = factory;
}

std::unique_ptr<TimelineTrack> TrackKinds::Create(const XmlElement& element) const {
  const auto found = _factories.find(element.name);
  if (found == _factories.end())
    throw ContentError(element.where, "there is no kind of track \"{}\"", element.name);
  return found->second();
}

}  // namespace df
