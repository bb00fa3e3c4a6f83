/*
 * Lets a developer try equipment and a cutscene by key press: Update polls two keys and hands over
 * to Init or StartCutscene. The cutscene node serves as a template that stays inactive, and
 * playback happens on copies of it.
 */
#include "screens/lobby/TestScene.h"

#include "battle/cutscene/BaseCutScene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "units/equipment/EquipmentManager.h"
#include "units/equipment/Weapon.h"

namespace df {

void TestScene::Describe(Fields& fields) {
  fields("weapon", weapon);
  fields("weapon2", weapon2);
  fields("mainCam", mainCam);
  fields("cutscene", cutscene);
}

void TestScene::Awake() {
  cutscene->SetActive(false);
}

void TestScene::Update() {
  if (Input::Pressed(Key::F5)) {
    Init();
  } else if (Input::Pressed(Key::F4)) {
    StartCutscene();
  }
}

void TestScene::Init() {
  EquipmentManager::Instance().Clear();
  // The inventory is emptied first, and the weapons reload last, once the new items are in.
  for (const int id : {1101, 1102, 1103, 1201}) EquipmentManager::Instance().Add(id, 0);
  weapon->Reload();
  weapon2->Reload();
}

void TestScene::StartCutscene() {
  const Handle copy = &Instantiate(cutscene);
  copy->SetActive(true);
  // The main camera stays off until the cutscene's callback turns it back on and destroys the
  // copy.
  mainCam->node().SetActive(false);
  copy->Require<BaseCutScene>().Show(Owned([this, copy] {
    mainCam->node().SetActive(true);
    copy->Destroy();
  }));
}

}  // namespace df
