/*
 * Turns touches, arrow keys and Space into movement, shots, charged shots, reloads and talks for
 * the player and his clones. InitControls wires the buttons and ResetControllers applies the
 * player's settings; MoveInput then reads the input, and reaches ReadSpaceKey only while the
 * battle accepts it. Space works by pressing and releasing the on-screen fire button, with
 * _pressSpace remembering a press that no finger on that button will end. What the player does is
 * passed to the clones through ClonedPlayerDo, which repeats it late unless told otherwise.
 */
#include "battle/Scene_Game.h"

#include "core/assets/SimpleAssetDB.h"
#include "core/controls/PressingButton.h"
#include "core/controls/VariableJoystick.h"
#include "core/timers/WorkTimer.h"
#include "core/utility/Interface.h"
#include "core/widgets/IconGauge.h"
#include "data/save/GameManager.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiRect.h"
#include "screens/hud/ChargePanel.h"
#include "screens/hud/ReloadGaugeGroup.h"
#include "screens/lab/LabPanel.h"
#include "screens/story/DialogPanel.h"
#include "screens/story/TutorialPanel.h"
#include "units/equipment/EquipmentManager.h"
#include "units/equipment/Weapon.h"
#include "units/player/AvatarController.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

/// The clones do everything this much later than the player.
constexpr float kCloneLag = 0.2f;
constexpr int kChargeStages = 3;
constexpr float kInvisibleTalkButtonAlpha = 0.1f;

/// A diagonal is longer than 1, and so faster.
Vec2 ArrowKeyDirection() {
  // Opposite arrows cancel to 0; right and up together give (1, 1), about 1.41 long.
  return {Input::Held(Key::RightArrow) - Input::Held(Key::LeftArrow),
          Input::Held(Key::UpArrow) - Input::Held(Key::DownArrow)};
}

bool IsUnderFinger(const Node& button) {
  return std::ranges::any_of(Input::pointers(), [&button](const Pointer& finger) {
    // A pointer may still be listed in the frame its touch ends, and must not count as resting on
    // the button.
    return finger.phase != Pointer::Phase::Ended &&
           button.Require<UiRect>().ContainsWorldPoint(Utility::ToScaledPosition(finger.position));
  });
}

}  // namespace

void Scene_Game::InitControls() {
  joystick->Init(mainCamera);
  joystick->node().SetActive(true);
  joystick->Set(true);

  attackButton->SetChargingMode(false);
  attackButton->SetCheckCharableFunc(Owned([this] { return !player->isAttacking() && player->HasBullet(); }));
  attackButton->SetOnChargeStartCallback(Owned([this] {
    chargePanel->Show(kChargeStages);
    // The check above has already found a bullet to fire, so a charge may cut the reload short.
    if (player->isReloading()) player->CancelReload();
  }));
  chargePanel->SetCallback(Owned([this](float ratio) { OnChargeAttack(ratio); }));
}

void Scene_Game::ResetControllers() {
  const Settings& settings = GameManager::Get().settings;
  joystick->SetVisible(!settings.invisibleController);
  joystick->ChangeFixed(settings.fixController);
  joystick->SetPressCallback(Owned([this] {
    if (AcceptsInput()) player->Idle();
  }));
  rightButtonGroup->alpha = settings.invisibleController ? 0 : 1;
  // With invisible controls the talk button stays faintly drawn, as it shows that someone is in
  // reach.
  npcButton->Require<FadeGroup>().alpha = settings.invisibleController ? kInvisibleTalkButtonAlpha : 1;
  RefreshLaserButton();
  ReloadAttackButtonIcon();
}

/// The laser stands beside the fire button: with no gun in hand, as while Van carries Yorx, neither shows.
void Scene_Game::RefreshLaserButton() {
  laserButton->SetActive(attackable && EquipmentManager::Instance().HasValue("Laser"));
}

void Scene_Game::ReloadAttackButtonIcon() {
  // Without a sprite for the worn parts the button keeps its previous icon.
  const Sprite* shot = SimpleAssetDB::GetSprite(Weapon::GetPart(ResourceWeaponPart::Part::Arrow, false));
  if (shot) attackButtonIcon->sprite = shot;
}

// With setAnimator false the player's pose stays as it was. The fire button is not switched here:
// CheckNearNpc shows or hides it from attackable.
void Scene_Game::SetAttackable(bool v, bool setAnimator) {
  attackable = v;
  if (setAnimator) player->avatarController->SetBool("isNothing", !v);
  player->bulletGauge->node().SetActive(v);
  RefreshLaserButton();
}

// A focused text field blocks the controls too, or typing a space would also fire.
bool Scene_Game::AcceptsInput() const {
  return !_paused && player->live && !player->interacting() && !dialogPanel->isActiveAndEnabled() &&
         !_observerMode && !InputField::AnyFocused();
}

void Scene_Game::MoveInput() {
  const auto idle = [](PlayerUnit& unit) { unit.Idle(); };
  // The lab covers the controls without pausing the battle, so the keys must not reach it either.
  if (_loadingNextStage || labPanel->isActiveAndEnabled()) {
    player->Idle();
    // The clones skip their lag here and stop in the same frame as the player.
    return ClonedPlayerDo(idle, true);
  }
  if (!AcceptsInput()) return;

  // Only the stick's angle counts, not how far it is pushed: (0.3, 0.4) becomes (0.6, 0.8).
  const Vec2 direction = joystick->pressed() ? Normalized(joystick->Direction()) : ArrowKeyDirection();
  // A disabled joystick stops the arrow keys as well.
  if (direction != Vec2(0) && joystick->enabled()) {
    player->Move(direction);
    ClonedPlayerDo(Unowned([direction](PlayerUnit& clone) { clone.Move(direction); }));
  } else {
    player->Idle();
    ClonedPlayerDo(idle);
  }
  ReadSpaceKey();
}

/// Space stands for whichever of the right-hand buttons is showing.
void Scene_Game::ReadSpaceKey() {
  // A tutorial page over the battle answers Space itself (it closes on it).
  if (tutorialPanel->isActiveAndEnabled()) return;
  // This comes before the fire button is looked at: OnClickReload presses that button itself and
  // sets _pressSpace, so the branch for held Space finds it pressed and leaves it alone.
  if (quickReloadButton->active() && Input::Pressed(Key::Space)) OnClickReload();
  if (!attackButton->node().active()) {
    if (npcButton->active() && Input::Pressed(Key::Space)) OnClickNpcButton();
  } else if (Input::Held(Key::Space)) {
    // A press begun by a finger is not taken over, so letting go of Space will not end it.
    if (attackButton->pressing()) return;
    attackButton->OnPointerDown();
    _pressSpace = true;
  } else if (_pressSpace && !IsUnderFinger(attackButton->node())) {
    // Reached once Space is up. A finger resting on the button keeps the press going until it
    // lifts or slides off.
    _pressSpace = false;
    if (attackButton->pressing()) attackButton->OnPointerUp();
  }
}

// Empty handles are skipped, and inactive clones too unless force is set. That test is made now,
// not when the delayed action runs, so a clone hidden within the 0.2 seconds still gets the
// action. Anything the action reads through its captures is read at that later moment.
void Scene_Game::ClonedPlayerDo(const Callback<void(PlayerUnit&)>& action, bool immediately, bool force) {
  for (PlayerUnit* clone : clonedPlayers) {
    if (!clone || !(force || clone->node().active())) continue;
    if (immediately) {
      action(*clone);
    } else {
      WorkTimer::Do(kCloneLag, clone->Owned([clone, action] { action(*clone); }));
    }
  }
}

void Scene_Game::OnClickAttack() {
  if (_paused || _gameOver || !player->live || player->isAttacking() || !player->HasBullet()) return;
  player->UseBullet();
  player->Attack();
  ClonedPlayerDo(Owned([this](PlayerUnit& clone) {
    // The target is the one the player has when the clone fires, not when he fired.
    clone.SetTarget(player->target);
    clone.Attack();
  }));
}

// Completing the panel brings the ratio to OnChargeAttack, through the callback set in
// InitControls.
void Scene_Game::OnChargeEnd() {
  if (!player->isAttacking()) chargePanel->Complete();
}

void Scene_Game::OnChargeAttack(float chargeRatio) {
  if (!player->live) return;
  player->UseBullet();
  player->ChargeAttack(chargeRatio);
  ClonedPlayerDo(Owned([this, chargeRatio](PlayerUnit& clone) {
    clone.SetTarget(player->target);
    clone.ChargeAttack(chargeRatio);
  }));
  Log::Info("Charge: {}", chargeRatio);
}

void Scene_Game::OnClickReload() {
  // Hidden first, so one showing of the button gives one quick hit at most.
  quickReloadButton->SetActive(false);
  if (player->isReloading()) ReloadGaugeGroup::instance->QuickHit();
  // Beside a character a shot would only keep the player from talking.
  if (!attackButton->node().active()) return;
  attackButton->OnPointerDown();
  // The finger's release will go to the reload button, so this press is ended like one from the keyboard.
  _pressSpace = true;
}

void Scene_Game::OnClickLaser() {
  player->ShowLaser();
}

}  // namespace df
