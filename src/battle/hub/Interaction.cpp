#include "battle/Scene_Game.h"

#include "core/controls/PressingButton.h"
#include "core/controls/VariableJoystick.h"
#include "core/utility/Conversions.h"
#include "core/utility/Hierarchy.h"
#include "core/utility/Interface.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceUnit.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "screens/hud/GetEnergyUI.h"
#include "screens/hud/GetInstantItemPanel.h"
#include "screens/hud/InteractionGauge.h"
#include "screens/lab/LabPanel.h"
#include "screens/story/ContinueKey.h"
#include "screens/story/DialogPanel.h"
#include "screens/story/TutorialPanel.h"
#include "units/EnemyUnit.h"
#include "units/NPCUnit.h"
#include "units/UnitController.h"
#include "units/equipment/EquipmentManager.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

/// Drawn bodies closer than this touch: less than a frame's walk, so the button comes in the frame they meet.
constexpr float kTouching = 1;
/// Van is narrower standing than walking: once the button has come, it stays while he stands this near.
constexpr float kLettingGo = 8;
/// After a talk the button waits until the keys have been quiet this long, so that a player who presses on
/// through the lines, even at two presses a second, does not open them again.
constexpr float kCalmAfterTalk = 0.8f;
/// Between the positions of a body that draws nothing and the player.
constexpr float kReach = 30;
constexpr float kFirstAidShare = 0.2f;
/// Van is taller than anyone he talks to, so in front of them he is drawn this see-through.
constexpr float kSeeThroughAlpha = 0.5f;
constexpr float kSeeThroughTime = 0.15f;

/// The story stands at the first value until the first box is reached.
constexpr int kBeforeFirstBoxProgress = 0;
constexpr int kAtFirstBoxProgress = 1;
constexpr int kTalkTutorialPage = 1;

/// A box or a person is in reach once Van's drawn body, gun and pack included, touches theirs, from
/// whichever side he comes.
bool WithinReach(const GameUnit& player, const GameUnit& npc, bool wasInReach) {
  const auto drawn = [](const GameUnit& unit) -> std::optional<Bounds> {
    if (!unit.unitBody) return std::nullopt;
    const Bounds area = Utility::DrawnArea(*unit.unitBody);
    return area.min.x <= area.max.x ? std::optional(area) : std::nullopt;
  };
  const auto van = drawn(player), body = drawn(npc);
  if (!van || !body) return player.Distance(&npc) < kReach;
  const Vec2 gap = glm::max(glm::max(body->min - van->max, van->min - body->max), Vec2(0));
  return glm::length(gap) < (wasInReach ? kLettingGo : kTouching);
}

void MarkVisited(NPCUnit& npc) {
  npc.visited = true;
  npc.HideQuestMark();
}

void GiveItem(Scene_Game& hub, int id) {
  const ResourceEquipment* row = ResourceEquipment::Get(id);
  if (!row) return Log::Error("\"AddItem\" names item {}, which has no equipment row", id);
  EquipmentManager::Instance().Add(id, 0);
  hub.getInstantItemPanel->Show(*row);
  for (NPCUnit* npc : hub.npcs) {
    if (npc) npc->CheckLabNotified();
  }
  Audio::Play("15_BoxOpen");
}

}  // namespace

bool Scene_Game::IsInReach(const NPCUnit& npc, bool wasInReach) const {
  const ResourceUnit& row = *npc.resUnit;
  const bool usable = npc.node().active() && !npc.visited && (!row.interaction || npc.interactionActive);
  return usable && progress >= row.progressCondition && WithinReach(*player, npc, wasInReach);
}

void Scene_Game::CheckNearNpc() {
  const NPCUnit* wasNear = std::exchange(_nearNpc, nullptr);
  // While a boss lives the fire button belongs to the fight: nothing in its room answers until it falls.
  const bool bossFight = std::ranges::any_of(
      enemies, [](const EnemyUnit* enemy) { return enemy && enemy->live && enemy->resUnit->boss; });
  for (NPCUnit* npc : npcs) {
    if (npc && !bossFight && IsInReach(*npc, npc == wasNear)) _nearNpc = npc;
  }
  attackButton->node().SetActive(!_nearNpc && attackable);
  npcButton->SetActive(_nearNpc && TalkIsOver());
  FadeVanInFrontOfNearNpc();

  if (_nearNpc && progress == kBeforeFirstBoxProgress) {
    joystick->Set(false);
    SetProgress(kAtFirstBoxProgress);
    tutorialPanel->Show(kTalkTutorialPage, Owned([this] { joystick->Set(true); }));
  }
}

/// The button comes back after a talk, or a page, only once the key that closed it has been let go and the
/// keys have then been quiet for a moment; each press in the meantime is spent on nothing and waits again.
bool Scene_Game::TalkIsOver() {
  const bool pressedOn = Input::Pressed(Key::Space) || Input::Pressed(Key::Return);
  if (dialogPanel->isActiveAndEnabled() || ContinueKeyStillDown() || (_calmAfterTalk > 0 && pressedOn)) {
    _calmAfterTalk = kCalmAfterTalk;
  } else {
    _calmAfterTalk = std::max(0.f, _calmAfterTalk - Time::delta());
  }
  return _calmAfterTalk == 0;
}

/// Standing in front of a box or a person, Van would hide them, as he is the taller: he is drawn
/// see-through while they are in reach.
void Scene_Game::FadeVanInFrontOfNearNpc() {
  // A hidden Van is left to whatever hid him, and comes back whole.
  if (player->hide || !player->controller) {
    _seeThrough = false;
    return;
  }
  const bool inFront = _nearNpc && player->pos().y < _nearNpc->pos().y;
  if (inFront == _seeThrough) return;
  _seeThrough = inFront;
  player->controller->DOFade(inFront ? kSeeThroughAlpha : 1, kSeeThroughTime);
}

void Scene_Game::OnClickNpcButton() {
  if (_nearNpc && !_paused && !_loadingNextStage && !player->isAttacking()) TouchNpc(_nearNpc);
}

void Scene_Game::TouchNpc(NPCUnit* npc) {
  if (npc->visited || player->interacting()) return;
  npc->SetShopID(++_uniqueId);

  const ResourceUnit& row = *npc->resUnit;
  if (row.GetValueBool("FirstAidKit")) {
    MarkVisited(*npc);
    player->Heal(kFirstAidShare);
  } else if (row.GetValueBool("OpenLab")) {
    labPanel->Show();
    npc->HideQuestMark();
  } else if (npc->resEvent) {
    return;
  } else if (row.interaction && npc->interactionActive) {
    player->Interaction(row.interactionTrigger);
    Audio::Play("49_BoxInteraction");
    interactionGauge->Show(row.interactionText, row.interactionTime,
                           _pendingWork->Owned([this, touched = Handle(npc)] {
                             player->InteractionEnd();
                             if (touched) CompleteInteraction(*touched);
                           }));
  } else if (!row.dialogInfos.empty()) {
    npc->HideQuestMark();
    if (const int dialog = row.GetMatchedCutscene(lastClearedStageId, progress); dialog > 0)
      ShowDialog(dialog, false, 0);
  }
}

void Scene_Game::CompleteInteraction(NPCUnit& npc) {
  const ResourceUnit& row = *npc.resUnit;
  for (const auto& [key, value] : row.interactionResults) ApplyInteractionResult(npc, key, value);

  if (row.GetValueBool("InteractionOnlyOnce")) {
    MarkVisited(npc);
    GameManager::Get().data.saveData.visitedNpcs.push_back(row.id);
  }
  if (row.GetValueBool("InteractionStageOnce")) {
    MarkVisited(npc);
    npc.interactionActive = false;
  }
  GameManager::Get().SaveData(true);
}

void Scene_Game::ApplyInteractionResult(NPCUnit& npc, std::string_view key, const std::string& value) {
  auto& equipment = EquipmentManager::Instance();
  const int number = Utility::ToInt(value);
  if (key == "AddItem") {
    GiveItem(*this, number);
  } else if (key == "Cutscene") {
    StartCutscene(value, false, 0);
  } else if (key == "ChangePrefab") {
    npc.SetUnitTemplate(value);
  } else if (key == "CraftItem") {
    if (BaseEquipment* item = equipment.GetEquipment(number)) item->SetLevel(1);
  } else if (key == "EquipItem") {
    if (equipment.Has(number)) equipment.Equip(number);
  } else if (key == "AddEnergy") {
    const Vec2 onScreen =
        Utility::ToScaledPosition(mainCamera->WorldToScreenPoint(npc.node().worldPosition()));
    GetEnergyUI::Instance->Show(onScreen, npc.boxEnergy > 0 ? npc.boxEnergy : number);
  } else if (key == "SetProgress") {
    SetProgress(number);
  } else if (key == "PickYorx") {
    player->PickYorx(true);
  }
}

void Scene_Game::HandleNpcClosed(int id, bool visit) {
  const auto found =
      std::ranges::find_if(npcs, [id](const NPCUnit* npc) { return npc && npc->shopId == id; });
  if (found == npcs.end()) return;
  (*found)->visited |= visit;
  (*found)->HideQuestMark();
}

}  // namespace df
