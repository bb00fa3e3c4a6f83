/*
 * Polls keyboard and mouse once a frame and turns them into changes on the running battle, reached
 * through Scene_Game::Instance. Update checks the development switch and then the input popup
 * before it reads a key. The helpers are static and keep nothing themselves: the flags for the
 * hidden interface and the observer camera live in Scene_Game. Stage changes go through DevMenu,
 * as they do from its buttons.
 */
#include "battle/dev/DevKeys.h"

#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "battle/dev/DevMenu.h"
#include "battle/dev/InputPopup.h"
#include "core/Constants.h"
#include "core/camera/FollowCamera.h"
#include "core/controls/VariableJoystick.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/ui/FadeGroup.h"
#include "screens/hud/Gauge.h"
#include "screens/story/DialogPanel.h"
#include "units/DroneUnit.h"
#include "units/EnemyUnit.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr float kTeleportStep = 96;
constexpr float kZoomStep = 5;
constexpr float kFlightStep = 7, kFastFlightStep = 20;

constexpr std::pair<Key, Vec2> kArrows[] = {
    {Key::LeftArrow, {-1, 0}}, {Key::RightArrow, {1, 0}}, {Key::UpArrow, {0, 1}}, {Key::DownArrow, {0, -1}}};

Scene_Game& hub() {
  return *Scene_Game::Instance;
}

Vec2 MouseInWorld() {
  return hub().mainCamera->ScreenToWorldPoint(Input::mousePosition());
}

bool IsFree(Vec2 point) {
  return !hub().currentMap->IsBlockOrWall(point);
}

void Flip(Node& node) {
  node.SetActive(!node.active());
}

}  // namespace

void DevKeys::Describe(Fields& fields) {
  fields("devMenu", devMenu);
  fields("safeArea", safeArea);
}

void DevKeys::Update() {
  if (!Constants::DEVELOPMENT_MODE) {
    devMenu->node().SetActive(false);
    return safeArea->SetActive(false);
  }
  // While a value is being typed the keys belong to the popup; otherwise an S or R in the text
  // would change the stage.
  if (devMenu->inputPopup->node().activeInHierarchy()) return;
  safeArea->SetActive(devMenu->node().active() && !hub()._removeUI);

  if (Input::Held(Key::Tab)) Teleport();
  if (Input::Held(Key::F1) && Input::Pressed(Key::MouseRight) && IsFree(MouseInWorld())) {
    hub().SpawnEnemy(DevMenu::kTargetUnit, Vec3(MouseInWorld(), 0), 0);
  }
  if (Input::Pressed(Key::F2)) hub()._showUnitState = !hub()._showUnitState;
  Zoom();
  if (Input::Pressed(Key::F9)) ToggleInterface();
  if (Input::Pressed(Key::F10)) {
    Flip(hub().player->node());
    Flip(hub().drone->node());
  }
  if (Input::Pressed(Key::F11)) ToggleObserver();
  if (hub()._observerMode) FlyCamera();
  if (Input::Pressed(Key::F12)) Flip(devMenu->node());
  if (Input::Pressed(Key::S)) {
    // An open dialogue takes the key first, so the stage is skipped only when no dialogue is
    // showing.
    hub().dialogPanel->node().active() ? hub().dialogPanel->OnClickSkip()
                                       : devMenu->OnClickDevMenuImpl(DevMenu::Slot::NextStage, nullptr);
  }
  if (Input::Pressed(Key::R)) DevMenu::JumpToStage(hub().stage->id);
}

void DevKeys::Teleport() {
  // A zero vector stands for no goal, so without a click or an arrow nothing moves.
  Vec2 goal = Input::Pressed(Key::MouseLeft) ? MouseInWorld() : Vec2(0);
  const auto* arrow =
      std::ranges::find_if(kArrows, [](const auto& entry) { return Input::Pressed(entry.first); });
  // An arrow overrides a click in the same frame. From x 100 the right arrow aims at x 196, and a
  // blocked goal is dropped, not shortened.
  if (arrow != std::end(kArrows))
    goal = Vec2(hub().player->pos()) + arrow->second * Vec2(kTeleportStep, -kTeleportStep);
  if (goal != Vec2(0) && IsFree(goal)) hub().player->SetPosition(goal, true);
}

void DevKeys::Zoom() {
  FollowCamera& camera = *hub().followCamera;
  // These keys act in each frame they are held. The size stops at 5, so a step down from 8 gives 5
  // and not 3.
  if (Input::Held(Key::F5)) camera.SetSize(std::max(camera.orthographicSize - kZoomStep, kZoomStep), true);
  if (Input::Held(Key::F6)) camera.SetSize(camera.orthographicSize + kZoomStep, true);
  if (Input::Held(Key::F7)) camera.SetSize(Scene_Game::kNormalZoom, false);
}

void DevKeys::ToggleInterface() {
  // The exchange returns the old flag, which is also the new visibility: if the interface was
  // removed, true comes back and everything is shown.
  const bool shown = std::exchange(hub()._removeUI, !hub()._removeUI);
  hub().joystick->node().SetActive(shown);
  hub().rightButtonGroup->alpha = shown ? 1 : 0;
  hub().timer->node().SetActive(shown);
  hub().player->hideGroup->node().SetActive(shown);
  for (const EnemyUnit* enemy : hub().enemies) {
    // The list may hold empty entries, and an enemy may have no gauge.
    if (enemy && enemy->live && enemy->hpGauge) enemy->hpGauge->node().SetActive(shown);
  }
}

void DevKeys::ToggleObserver() {
  FollowCamera& camera = *hub().followCamera;
  hub()._observerMode = !hub()._observerMode;
  // Entering holds the camera where it stands; leaving hands it back to the player.
  hub()._observerMode ? camera.SetPosition(camera.node().position(), true)
                      : camera.SetTarget(&hub().player->node(), true);
}

void DevKeys::FlyCamera() {
  Vec2 move(0);
  for (const auto& [key, direction] : kArrows) {
    // Held arrows add up, so up and right together move by 7 on both axes, or by 20 with shift.
    if (Input::Held(key)) move += direction * (Input::Held(Key::LeftShift) ? kFastFlightStep : kFlightStep);
  }
  if (move == Vec2(0)) return;
  FollowCamera& camera = *hub().followCamera;
  camera.node().SetPosition(Vec2(camera.node().position()) + move);
  // The follow camera is given the new place as well, so that its own goal agrees with the node
  // that was just moved.
  camera.SetPosition(camera.node().position(), true);
}

}  // namespace df
