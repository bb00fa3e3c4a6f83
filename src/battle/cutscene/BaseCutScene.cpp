/*
 * Show switches on the camera and the root, starts the timeline and leaves Complete with its
 * handler. The timeline's end and Skip both lead to Complete, which switches the camera off and
 * reports to the caller.
 */
#include "battle/cutscene/BaseCutScene.h"

#include "battle/cutscene/DirectorHandler.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Director.h"
#include "units/equipment/Weapon.h"

namespace df {

void BaseCutScene::Describe(Fields& fields) {
  fields("director", director);
  fields("cam", cam);
}

void BaseCutScene::Update() {
  if (Input::Pressed(Key::Escape)) Skip();
}

bool BaseCutScene::IsPlayable() const {
  return cam && director && director->node().Get<DirectorHandler>();
}

void BaseCutScene::Show(Action onComplete) {
  _onComplete = std::move(onComplete);
  cam->node().SetActive(true);
  node().SetActive(true);
  DirectorUtility::PlayWithCallback(*director, Owned([this] { Complete(); }));
  if (auto* gun = node().GetInChildren<Weapon>()) gun->Reload();
}

void BaseCutScene::Skip() {
  director->Stop();
  Complete();
}

void BaseCutScene::Complete() {
  cam->node().SetActive(false);
  // The member is emptied before the action runs, so an action that calls Show again keeps its new
  // callback.
  std::exchange(_onComplete, nullptr)();
}

}  // namespace df
