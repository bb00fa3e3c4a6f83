/*
 * Splits a reward into chunks, flies each to the counter and credits it on landing. A chunk is in
 * one of two lists: `_energies` while it flies, `_pool` while it waits for reuse. Make moves it
 * into the first, and Recycle moves it back, either from Credit, which pays, or from Clear, which
 * does not.
 */
#include "screens/hud/GetEnergyUI.h"

#include "battle/Scene_Game.h"
#include "data/save/GameManager.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"

namespace df {
namespace {

constexpr int kChunkValue = 15;
constexpr Vec2 kScatter{100, 80};
constexpr float kScatterTime = 0.5f;
constexpr Vec2 kCounterPosition{37, 682};
constexpr float kGatherTime = 0.5f;

}  // namespace

void UIEnergyObject::Describe(Fields& fields) {
  fields("rectTransform", rectTransform);
}

void GetEnergyUI::Describe(Fields& fields) {
  fields("energyTemplate", energyTemplate);
}

void GetEnergyUI::Awake() {
  Instance = this;
}

void GetEnergyUI::Show(Vec2 pos, int value) {
  // A value of 40 becomes chunks of 15, 15 and 10; zero or less makes none.
  for (int left = value; left > 0; left -= kChunkValue) Make(pos, std::min(left, kChunkValue));
}

void GetEnergyUI::Clear() {
  // Walks a copy, because Recycle erases from `_energies` during the loop.
  for (UIEnergyObject* chunk : std::vector(_energies)) {
    // Without this the flight would go on and still credit a chunk that is back in the pool.
    Tweens::Kill(*chunk);
    Recycle(*chunk);
  }
}

void GetEnergyUI::Make(Vec2 pos, int value) {
  UIEnergyObject& chunk = TakeIdleChunk();
  chunk.node().SetActive(true);
  chunk.value = value;
  _energies.emplace_back(&chunk);

  UiRect& rect = *chunk.rectTransform;
  rect.SetAnchoredPosition(pos);
  Audio::Play("50_EnergyGen");
  const Vec2 scatter{Random::Range(-kScatter.x, kScatter.x), Random::Range(-kScatter.y, kScatter.y)};
  // The sequence is tied to the chunk, which is how Clear can stop it by the chunk alone.
  Tweens::Sequence(chunk)
      .Append(Tweens::MoveAnchored(rect, pos + scatter, kScatterTime).SetEase(Ease::OutExpo))
      .Append(Tweens::MoveAnchored(rect, kCounterPosition, kGatherTime).SetEase(Ease::InCubic))
      .OnComplete(Owned([this, arrived = Handle(&chunk)] { Credit(*arrived); }));
}

UIEnergyObject& GetEnergyUI::TakeIdleChunk() {
  // New chunks are made only when none is idle, so the pool grows to the largest number that flew
  // at once.
  if (_pool.empty()) return Instantiate(energyTemplate, &node()).Require<UIEnergyObject>();
  UIEnergyObject& chunk = *_pool.front();
  _pool.erase(_pool.begin());
  return chunk;
}

void GetEnergyUI::Credit(UIEnergyObject& chunk) {
  Scene_Game::Instance->AddEnergy(chunk.value);
  Audio::Play("51_EnergyGet");
  Recycle(chunk);
  // Recycle has to come first, as it takes the chunk out of the list tested here. Saving waits for
  // the last chunk in flight, so the three chunks of a 40 cause one save.
  if (_energies.empty()) GameManager::Get().SaveData(true);
}

void GetEnergyUI::Recycle(UIEnergyObject& chunk) {
  std::erase(_energies, &chunk);
  chunk.node().SetActive(false);
  _pool.emplace_back(&chunk);
}

}  // namespace df
