/*
 * Plays the logo once, 0.4 seconds in, 0.85 held and 0.4 out, and loads the game scene when those
 * 1.65 seconds are over.
 */
#include "screens/lobby/Scene_Logo.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace df {
namespace {

constexpr float kFadeTime = 0.4f;
constexpr float kHoldTime = 0.85f;

}  // namespace

void Scene_Logo::Describe(Fields& fields) {
  fields("logoImage", logoImage);
}

void Scene_Logo::Start() {
  // Without this the first fade would have nothing to do on an image that starts opaque.
  logoImage->color.a = 0;
  Tweens::Sequence(*this)
      .Append(Tweens::Fade(*logoImage, 1, kFadeTime))
      .AppendInterval(kHoldTime)
      .Append(Tweens::Fade(*logoImage, 0, kFadeTime))
      .OnComplete([] { Scene::Get().Load("Scene_Game"); });
}

}  // namespace df
