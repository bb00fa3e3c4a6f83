/*
 * Counts a node's time down and then removes it, optionally after handing its particle systems to
 * ParticleDestroy and fading its sprite. Die can also be called directly, which skips the
 * callback.
 */
#include "core/effects/TimedRemoval.h"

#include "core/scene/NodeHooks.h"
#include "core/utility/Hierarchy.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"

namespace df {
namespace {

constexpr float kFadeTime = 0.5f;
constexpr float kShortestParticleWait = 1;

}  // namespace

void TimerDestory::Describe(Fields& fields) {
  fields("time", time);
  fields("saveParticles", saveParticles);
  fields("fade", fade);
}

void TimerDestory::Update() {
  time -= Time::delta();
  // During a fade the node lives on and `time` stays below zero; _live keeps Die from running
  // again each frame.
  if (time > 0 || !_live) return;
  Guard("callback", [this] { _callback(node()); });
  Die();
}

void TimerDestory::Die() {
  _live = false;
  if (saveParticles) {
    for (auto* particles : node().GetAllInChildren<ParticleSystem>()) {
      // Moved out first, or the particles would go when this node is destroyed.
      MoveUpOneLevel(particles->node());
      particles->node().Add<ParticleDestroy>().Bye();
    }
  }

  auto* sprite = fade ? node().Get<SpriteRenderer>() : nullptr;
  if (fade && !sprite) sprite = Utility::Search<SpriteRenderer>(node(), "IMG");
  if (!sprite) return node().Destroy();
  Tweens::Fade(*sprite, 0, kFadeTime).OnComplete(Owned([this] { node().Destroy(); }));
}

void ParticleDestroy::Describe(Fields& fields) {
  fields.Operation("Bye", &ParticleDestroy::Bye);
}

void ParticleDestroy::Bye() {
  float wait = kShortestParticleWait;
  for (auto* particles : node().GetAllInChildren<ParticleSystem>()) {
    particles->Stop();
    // The longest lifetime decides, but never less than the minimum: 0.5 and 2.5 give 2.5, while
    // 0.5 alone gives 1.
    wait = std::max(wait, particles->startLifetime.max);
  }
  Tweens::Delay(wait, Owned([this] { node().Destroy(); }));
}

}  // namespace df
