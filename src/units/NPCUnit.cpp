/*
 * Keeps a character's look, quest mark and usability in step with the story, the save data and the
 * lab. Init loads the table row, then RefreshInteraction works the state out afresh: it hides the
 * mark, decides whether the interaction is open, lays any lab news over the result and hands the
 * answer to SetInteractable. ActivateInteraction and RefreshProgressCondition change that state
 * later. The methods that read resUnit do not check it, apart from Init, so Init must have found a
 * row before they are called.
 */
#include "units/NPCUnit.h"

#include "battle/Scene_Game.h"
#include "core/Constants.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/utility/Conversions.h"
#include "core/utility/Layers.h"
#include "core/utility/RandomChoice.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceDialog.h"
#include "data/tables/ResourceEvent.h"
#include "data/tables/ResourceUnit.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "screens/lab/LabPanel.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

constexpr float kMarkAboveHead = 25;
constexpr float kMarkSquash = 0.95f;
constexpr float kMarkBeat = 0.2f;

bool NeedsNoClear(const ResourceUnit& row) {
  return row.interaction && row.interactionCondition == ResourceUnit::InteractionCondition::None;
}

// The first test matters because all_of also holds for a row with no AddItem at all. Results of
// other kinds are passed over: AddItem 5 beside AddEnergy 3 counts as used up once item 5 is
// owned.
bool GivesOnlyOwnedItems(const ResourceUnit& row) {
  return row.ContainsInteraction("AddItem") &&
         std::ranges::all_of(row.interactionResults, [](const auto& result) {
           return result.first != "AddItem" ||
                  EquipmentManager::Instance().Has(Utility::ToInt(result.second));
         });
}

}  // namespace

void NPCUnit::Describe(Fields& fields) {
  GameUnit::Describe(fields);
  fields("questMark", questMark);
}

void NPCUnit::Init(int id) {
  GameUnit::Init(id);
  if (!resUnit) return;
  SetUnitTemplate(resUnit->GetTemplateName());
  team = Constants::Team::Player;
  Utility::SetLayer(node(), "Player", true);
  // Comes after the Player layer is set on the unit, so that the move collider ends up on Block
  // whatever the call above did to it.
  if (moveCollider) moveCollider->node().SetLayer("Block");
  questMark->rect().SetAnchoredPosition({0, resUnit->height + kMarkAboveHead});
  _markLifted = 0;
  visited = false;
  DrawEvent();
  // Primes the flag that SetInteractable compares with. A row that needs no clear starts as true,
  // so if it turns out used up the change to false puts on its ChangePrefab look. A row that waits
  // for a clear starts as false and keeps its normal look.
  interactionActive = NeedsNoClear(*resUnit);
  RefreshInteraction();
}

// Its mark stands where Van's health bar comes when he walks close by behind it.
void NPCUnit::LateUpdate() {
  GameUnit::LateUpdate();
  const UiRect& mark = questMark->rect();
  RiseOverVansBar(questMark->node(), _markLifted, [&] { return mark.BoundsIn(nullptr); });
}

void NPCUnit::DrawEvent() {
  // A missing entry reads as -1, and 0 or less means no event. The chance is rolled here, so later
  // refreshes do not roll it again.
  const int eventId = resUnit->GetValueInt("Event", -1);
  resEvent = eventId > 0 ? ResourceEvent::Get(eventId) : nullptr;
  eventSuccess = resEvent && Utility::Chance(resEvent->successRate);
}

void NPCUnit::RefreshInteraction() {
  bool interactable = false;
  // Hidden first because the steps below can only show a mark; without this an outdated one would
  // stay up.
  HideQuestMark();
  if (resUnit->interaction) {
    boxEnergy = Utility::ToInt(resUnit->GetInteraction("AddEnergy"));
    const bool usedUp = IsUsedUp();
    // Latched: a later refresh that finds otherwise does not clear it, and ActivateInteraction
    // does nothing once it is set.
    _visitedOnce |= usedUp;
    if (!usedUp && !IsAheadOfStory()) {
      interactable = NeedsNoClear(*resUnit);
      ShowQuestMark(interactable ? kAvailableMark : kLockedMark);
    }
  } else {
    RefreshDialogNoti();
  }
  CheckLabNotified();
  SetInteractable(interactable);
}

bool NPCUnit::IsUsedUp() const {
  const auto& done = GameManager::Get().data.saveData.visitedNpcs;
  const bool doneBefore =
      resUnit->GetValueBool("InteractionOnlyOnce") && std::ranges::count(done, resUnit->id) > 0;
  return doneBefore || GivesOnlyOwnedItems(*resUnit);
}

// A condition of 0 or less means none. With a condition of 5, progress 4 is too early and progress
// 5 is enough.
bool NPCUnit::IsAheadOfStory() const {
  return resUnit->progressCondition > 0 && Scene_Game::Instance->progress < resUnit->progressCondition;
}

void NPCUnit::SetInteractable(bool set) {
  // The exchange stores the new state even when the line returns early. The template is touched
  // only when the state flips and the row has a ChangePrefab result.
  if (std::exchange(interactionActive, set) == set || !resUnit->ContainsInteraction("ChangePrefab")) return;
  SetUnitTemplate(set ? resUnit->GetTemplateName() : resUnit->GetInteraction("ChangePrefab"));
}

void NPCUnit::ActivateInteraction() {
  if (_visitedOnce) return;
  SetInteractable(true);
  ShowQuestMark(kAvailableMark);
  const std::string& activatedLook = resUnit->interactionActivatedChangeTemplate;
  // Set after SetInteractable, so this look wins over the one chosen there.
  if (!activatedLook.empty()) SetUnitTemplate(activatedLook);
}

void NPCUnit::RefreshProgressCondition() {
  if (resUnit->templates.size() > 1) SetUnitTemplate(resUnit->GetTemplateName());
  if (resUnit->progressCondition > 0) RefreshInteraction();
}

void NPCUnit::RefreshDialogNoti() {
  const Scene_Game& hub = *Scene_Game::Instance;
  const int dialogId = resUnit->GetMatchedCutscene(hub.lastClearedStageId, hub.progress);
  const ResourceDialog* dialog = dialogId > 0 ? ResourceDialog::Get(dialogId) : nullptr;
  if (dialog && dialog->showQuestMark) ShowQuestMark(kNewsMark);
}

// Runs after the ordinary mark is chosen, so news replaces that mark. Without news the look goes
// back to normal but the mark is left as it was.
void NPCUnit::CheckLabNotified() {
  const std::string newsLook = resUnit->GetValueText("LabNotifiedPrefab");
  if (newsLook.empty() || Scene_Game::Instance->progress < resUnit->progressCondition) return;
  LabPanel* lab = Scene_Game::Instance->labPanel;
  const bool news = lab && lab->HasSomethingNew();
  SetUnitTemplate(news ? newsLook : resUnit->GetTemplateName());
  if (news) ShowQuestMark(kNewsMark);
}

void NPCUnit::ShowQuestMark(int mark) {
  Node& sign = questMark->node();
  questMark->sprite = SimpleAssetDB::GetSprite(fmt::format("Mark_{:02}", mark));
  sign.SetActive(true);
  // The pulse moves the node and not the picture, so one endless loop serves every mark. Starting
  // another at each call would set several loops scaling the same node.
  if (_markPulse) return;
  _markPulse = Tweens::Sequence(sign)
                   .Append(Tweens::ScaleY(sign, kMarkSquash, kMarkBeat))
                   .Append(Tweens::ScaleY(sign, 1, kMarkBeat))
                   .SetLoops(Tween::kForever);
}

void NPCUnit::HideQuestMark() {
  questMark->node().SetActive(false);
}

}  // namespace df
