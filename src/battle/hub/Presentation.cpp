#include "battle/Scene_Game.h"

#include "ai/bosses/BossAI.h"
#include "battle/Stage.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/camera/FollowCamera.h"
#include "core/controls/VariableJoystick.h"
#include "core/utility/Hierarchy.h"
#include "data/tables/ResourceUnit.h"
#include "engine/audio/Audio.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "screens/hud/Gauge.h"
#include "units/DroneUnit.h"
#include "units/EnemyUnit.h"
#include "units/player/AvatarController.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr float kFieldFadeTime = 0.5f;
/// In front of the rest of the world: its sprites are drawn at order 0, and the marks and gauges over heads
/// at 1.
constexpr int kBeforeTheWorld = 2;
/// Above the rest of the world's sprites, with the marks over heads.
constexpr int kOverTheWorld = 1;
/// How far the thumbs' controls fade while the fight goes on beneath them, and how fast, in opacity a second.
constexpr float kControlsOverTheFight = 0.35f;
constexpr float kControlsFadeSpeed = 8;
/// The share of the view around its middle where the fight goes on, and no notice comes.
constexpr Vec2 kFightingMiddle{0.5f, 0.4f};

constexpr float kGaugeFadeInTime = 0.4f;
constexpr float kGaugeFadeOutTime = 0.75f;
constexpr int kMaskedBossUnit = 20201;

constexpr float kBigHitAngle = 2;
constexpr float kSmallHitAngle = 0.8f;
constexpr float kHitSwingTime = 0.05f;
constexpr Vec2 kNpcZoomOffset{0, -15};

struct FieldMusic {
  std::string_view name;
  float tempo;
};
constexpr FieldMusic kFastMusic{"Field", 145};
constexpr FieldMusic kSlowMusic{"Field_Slow", 110};

const EnemyUnit* FirstOf(const std::vector<Handle<EnemyUnit>>& enemies) {
  return enemies.empty() ? nullptr : enemies.front().get();
}

}  // namespace

void Scene_Game::ShowBlack(bool show, Action onComplete, float time, float maxAlpha, bool remainBlack) {
  black->node().BringToFront();
  black->node().SetActive(true);
  black->color.a = show ? 0 : maxAlpha;
  _blackTweener.Kill();
  _blackTweener = Tweens::Fade(*black, show ? maxAlpha : 0, time).OnComplete(Owned([this, remainBlack] {
    black->node().SetActive(remainBlack);
  }));
  // A later fade takes the overlay over, but whoever waits for this one must still hear of it.
  if (onComplete)
    Tweens::Delay(time, _pendingWork->Owned([onComplete = std::move(onComplete)] { onComplete(); }));
}

void Scene_Game::FadeBlackField(float alpha, float delay) {
  blackField->node().SetActive(true);
  SetPlayerAloneInTheDark(true);
  _blackFieldTweener.Kill();
  _blackFieldTweener =
      Tweens::Fade(*blackField, alpha, kFieldFadeTime).SetDelay(delay).OnComplete(Owned([this, alpha] {
        blackField->node().SetActive(alpha > 0);
        if (alpha <= 0) SetPlayerAloneInTheDark(false);
      }));
}

// The field lies above the floor, and what stands on the floor is sorted by depth among the units; behind it,
// furniture and companions would float on black, as if the floor had not been drawn.
void Scene_Game::SetPlayerAloneInTheDark(bool alone) {
  blackField->sortingOrder = alone ? kBeforeTheWorld : 0;
  SortVan();
}

void Scene_Game::SortVan() {
  if (auto* body = player->avatarController->node().Get<SortingGroup>())
    body->sortingOrder = std::max(blackField->sortingOrder, _vanOverABoss ? kOverTheWorld : 0);
}

// A boss, or what is left of it, is larger than Van and comes onto him: while its picture lies over his from
// in front, he is drawn above it rather than vanish under it.
void Scene_Game::KeepVanInSight() {
  const Bounds van = Utility::DrawnArea(player->avatarController->node());
  const bool over = std::ranges::any_of(enemies, [&](const Handle<EnemyUnit>& enemy) {
    return enemy && enemy->resUnit->boss && enemy->node().activeInHierarchy() &&
           enemy->pos().y < player->pos().y && Utility::DrawnArea(enemy->node()).Overlaps(van);
  });
  if (std::exchange(_vanOverABoss, over) != over) SortVan();
}

// The controls stand where the thumbs rest, and a boss's room cannot always keep its fight from under them:
// Eve's guns line the rims of her arena, a boss comes after Van into a corner. While anything of the fight
// lies beneath a control, the controls turn see-through, and still answer.
void Scene_Game::LetTheFightShowThroughTheControls() {
  if (!_controlsFade) {
    Node* controls = canvasGroup->node().Find("Controls");
    _controlsFade = controls ? controls->Get<FadeGroup>() : nullptr;
    if (!_controlsFade) return;
  }
  const float goal = FightUnderTheControls() ? kControlsOverTheFight : 1;
  const float step = kControlsFadeSpeed * Time::delta();
  _controlsFade->alpha = std::clamp(goal, _controlsFade->alpha - step, _controlsFade->alpha + step);
}

bool Scene_Game::FightUnderTheControls() const {
  std::vector<Bounds> controls;
  if (joystick && joystick->background)
    controls.push_back(Canvas::ScreenBounds(joystick->background->node()));
  if (rightButtonGroup && rightButtonGroup->node().activeInHierarchy())
    controls.push_back(Canvas::ScreenBounds(rightButtonGroup->node()));
  const Affine toScreen = mainCamera->WorldToScreen();
  const auto under = [&](const Node* node) {
    if (!node || !node->activeInHierarchy()) return false;
    const Bounds area = Utility::DrawnArea(*node);
    if (area.min.x > area.max.x) return false;
    const Bounds shown = toScreen.Apply(area);
    return std::ranges::any_of(controls, [&](const Bounds& control) { return control.Overlaps(shown); });
  };
  for (const Handle<EnemyUnit>& enemy : enemies) {
    if (!enemy || !enemy->live || enemy->hide || !enemy->resUnit->boss) continue;
    if (under(&enemy->node())) return true;
    if (const auto* boss = dynamic_cast<const BossAI*>(enemy->ai.get())) {
      if (std::ranges::any_of(boss->WhatItFightsWith(), under)) return true;
    }
    if (std::ranges::any_of(_warningAreas, [&](const Handle<Node>& area) { return under(area.get()); }))
      return true;
  }
  return false;
}

std::vector<Bounds> Scene_Game::KeptInSightOfNotices() const {
  if (!node().activeInHierarchy()) return {};
  std::vector<Bounds> kept{Bounds::Around(Screen::size() / 2.f, Screen::size() * kFightingMiddle)};
  const Affine toScreen = mainCamera->WorldToScreen();
  // Their own pictures: what they throw about them, a boss's sweep across the room, must not keep every
  // notice away.
  const auto keep = [&](const GameUnit& unit) {
    const Node& body = unit.unitBody ? *unit.unitBody : unit.node();
    if (!body.activeInHierarchy()) return;
    const Bounds area = Utility::DrawnArea(body);
    if (area.min.x <= area.max.x) kept.push_back(toScreen.Apply(area));
  };
  keep(*player);
  if (player->hpGauge && player->hpGauge->node().activeInHierarchy())
    kept.push_back(Canvas::ScreenBounds(player->hpGauge->node()));
  if (drone) keep(*drone);
  for (const Handle<EnemyUnit>& enemy : enemies) {
    if (enemy && enemy->live && enemy->resUnit->boss) keep(*enemy);
  }
  return kept;
}

void Scene_Game::ShowUI(bool show, float time) {
  Tweens::Fade(*canvasGroup, show ? 1 : 0, time);
}

void Scene_Game::ShowBossGauge(bool show) {
  if (show) {
    const EnemyUnit* boss = FirstOf(enemies);
    if (!boss) return;
    const ResourceUnit& row = *boss->resUnit;
    // The text carries the name's size and the subtitle's grey; the label gives the rest of its look.
    bossName->SetText(fmt::format("<size=20>{}</size>  <color=#ccc>{}</color>", row.name, row.subName));
    bossGauge->node().SetActive(true);
    ReloadBossGaugeHpType();
    noxMaskGauge->node().SetActive(row.id == kMaskedBossUnit);
  }
  bossGaugeGroup->alpha = show ? 0 : 1;
  _bossGaugeTweener.Kill();
  _bossGaugeTweener =
      Tweens::Fade(*bossGaugeGroup, show ? 1 : 0, show ? kGaugeFadeInTime : kGaugeFadeOutTime);
  if (!show) _bossGaugeTweener.OnComplete(Owned([this] { bossGauge->node().SetActive(false); }));
}

void Scene_Game::ReloadBossGaugeHpType() {
  const EnemyUnit* boss = FirstOf(enemies);
  if (!boss || !boss->resUnit->boss) return;
  const Sprite* sprite = SimpleAssetDB::GetSprite(fmt::format("Boss_Health_{}", EnumName(boss->GetHpType())));
  for (Image* fill : {bossGauge->gauge.get(), bossGauge->directGauge.get()}) {
    if (fill) fill->sprite = sprite;
  }
}

void Scene_Game::CameraHit(bool bigHit) {
  Node& camera = mainCamera->node();
  const float angle = bigHit ? kBigHitAngle : kSmallHitAngle;
  _cameraSequence.Kill();
  camera.SetRotation(0);
  _cameraSequence = Tweens::Sequence(*this)
                        .Append(Tweens::Rotate(camera, angle, kHitSwingTime))
                        .Append(Tweens::Rotate(camera, -angle / 2, kHitSwingTime))
                        .OnComplete(Owned([this] { mainCamera->node().SetRotation(0); }));
}

void Scene_Game::ZoomToNpc() {
  followCamera->SetSize(kCloseZoom, false);
  followCamera->SetOffset(kNpcZoomOffset);
}

void Scene_Game::RestoreZoom() {
  followCamera->SetSize(kNormalZoom, false);
  followCamera->SetOffset({0, 0});
}

void Scene_Game::SetBgmState(bool slow) {
  const FieldMusic& next = slow ? kSlowMusic : kFastMusic;
  float position = 0;
  for (const FieldMusic& playing : {kFastMusic, kSlowMusic}) {
    if (Audio::currentMusic() == playing.name)
      position = Audio::musicPosition() * (playing.tempo / next.tempo);
  }
  Audio::PlayMusic(next.name, 1, 0, position);
}

void Scene_Game::PlayBGM(std::string_view name) {
  if (Audio::currentMusic() != name) Audio::PlayMusic(name);
}

void Scene_Game::SetBlurEnabled(bool v) {
  blurSource->SetEnabled(v);
}

void Scene_Game::SetBlurConfig(int id) {
  if (id == kNoBlur) blurSource->config = zeroConfig;
  if (id == kDialogBlur) blurSource->config = dialogConfig;
  if (id == kPanelBlur) blurSource->config = normalConfig;
}

}  // namespace df
