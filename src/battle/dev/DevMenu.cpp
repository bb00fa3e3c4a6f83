/*
 * Carries out the developer menu's commands on the running battle. A button's Index becomes a
 * Slot, and one switch either acts at once or calls Ask, which opens the input popup and later
 * passes the typed number to a small function. DevKeys enters the same switch directly, without a
 * label. Stage commands meet in JumpToStage, while progress and rewards are written to Scene_Game,
 * the EquipmentManager and the save data.
 */
#include "battle/dev/DevMenu.h"

#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "battle/dev/DevAbilityPanel.h"
#include "battle/dev/InputPopup.h"
#include "core/camera/FollowCamera.h"
#include "core/text/LocalizedText.h"
#include "core/text/Localizer.h"
#include "core/utility/Conversions.h"
#include "core/utility/Hierarchy.h"
#include "core/widgets/Setter.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceStage.h"
#include "engine/base/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "online/screens/RankingRegisterPanel.h"
#include "screens/lab/LabPanel.h"
#include "units/EnemyUnit.h"
#include "units/equipment/EquipmentManager.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr char kLastStageKey[] = "Dev_LastMoveStage";
constexpr int kFollowerUnit = 10111, kFanShooterUnit = 10112, kShooterUnit = 10103;

Scene_Game& hub() {
  return *Scene_Game::Instance;
}

// The x range is symmetrical and the y range is not: 200, -140, 70 gives x around 0 up to 200
// either way, and y between -140 and 70.
Vec3 RandomPoint(int halfWidth, int bottom, int top) {
  return {Random::Range(-halfWidth, halfWidth), Random::Range(bottom, top), 0};
}

Vec3 RandomFloorPoint() {
  return RandomPoint(200, -140, 70);
}

void MoveToStage(int id) {
  // The id is stored only after a successful jump, so the prompt next offers a stage that could be
  // loaded.
  if (id < 0 || !DevMenu::JumpToStage(id)) return;
  hub().ShowBlack(false);
  Prefs::Get().SetInt(kLastStageKey, id);
  Prefs::Get().Save();
}

void SkipStage() {
  // A second press while the next stage is loading would otherwise add the energy pool again.
  if (hub().loadingNextStage()) return;
  // The pool is read before NextStage, while the stage still refers to the row being skipped.
  hub().AddEnergy(hub().stage->resStage->energyPool);
  hub().NextStage();
}

void KillEnemies() {
  // The loop runs over a copy, so a death that changes the enemy list cannot invalidate the
  // iteration.
  for (EnemyUnit* enemy : std::vector(hub().enemies)) {
    if (enemy) enemy->Die();
  }
}

// Grants what a box at this marker would give, without spawning it. A node named "NPCSpawn:31101"
// leads to unit 31101, and of its interaction results only the AddItem entries count. Other names
// and unknown units are passed over.
void OpenBoxAt(const Node& marker) {
  constexpr std::string_view kPrefix = "NPCSpawn:";
  if (!marker.name.starts_with(kPrefix)) return;
  const ResourceUnit* box = ResourceUnit::Get(Utility::ToInt(marker.name.substr(kPrefix.size())));
  if (!box) return;
  for (const auto& [key, value] : box->interactionResults) {
    if (key == "AddItem") EquipmentManager::Instance().Add(Utility::ToInt(value), 0);
  }
}

void GrantRewardsOf(const ResourceStage& row) {
  hub().AddEnergy(row.energyPool);
  // Only the first map of a row is searched. Without a map, or without a template for it, the
  // energy is still granted.
  Node* map = row.maps.empty() ? nullptr : Templates::Find("Maps/" + row.maps.front());
  for (const char* name : {"Positions", "Positions:AfterClear"}) {
    const Node* holder = map ? Utility::Search(*map, name) : nullptr;
    for (int i = 0; holder && i < holder->childCount(); ++i) OpenBoxAt(holder->child(i));
  }
}

void ClearUpTo(int lastStage) {
  for (const auto* row : ResourceStage::GetAll()) {
    // Stopping at the first larger id relies on the table being in rising order of id; a smaller
    // one after it would be missed.
    if (row->id > lastStage) break;
    GrantRewardsOf(*row);
  }
  hub().lastClearedStageId = lastStage;
  GameManager::Get().SaveData(true);
  // The present stage is loaded again after the save, so it starts with the new progress.
  DevMenu::JumpToStage(hub().stage->id);
}

// Works on any list with clear(), and saves at once so that the emptied list is what the next load
// finds.
template <class List>
void Forget(List& list, const char* logLine) {
  list.clear();
  GameManager::Get().SaveData(true);
  Log::Write(Log::Level::Info, logLine);
}

void LogScreen() {
  const Vec2 canvas = hub().canvasTransform->size();
  const Camera& camera = *hub().mainCamera;
  Log::Info("Screen.currentResolution: {0}", TextCodec<Vec2>::Format(Screen::size()));
  Log::Info("Canvas.sizeDelta: {0}", TextCodec<Vec2>::Format(canvas));
  Log::Info("Camera.pixel: ({0}, {1})", camera.pixelWidth(), camera.pixelHeight());
  Log::Info("Camera.scaledPixel: ({0}, {1})", camera.pixelWidth(), camera.pixelHeight());
}

// Flips the flag first and then picks the text for its new state. The timer's texts name what the
// next click does: once _stopTimer is true, the label reads "시간 시작". Without a label only the flag
// changes.
void Switch(bool& on, Text* label, const char* whenOn, const char* whenOff) {
  on = !on;
  if (!label) return;
  const char* key = on ? whenOn : whenOff;
  // The label keeps its key, so that a change of language shows the switch as it now stands.
  if (auto* localized = label->node().Get<LocalizedText>()) localized->key = key;
  label->text = LocalizerUtility::L(key);
}

}  // namespace

void DevMenu::Describe(Fields& fields) {
  fields("inputPopup", inputPopup);
  fields("devAbilityPanel", devAbilityPanel);
  fields.Operation("OnClickDevMenu", &DevMenu::OnClickDevMenu);
}

bool DevMenu::JumpToStage(int id) {
  // The check comes before anything is cleared, so a refused id leaves the running stage whole.
  if (!Stage::CanLoad(id)) return false;
  hub()._portalSpawned = false;
  hub().Clear(false);
  hub().ClearWorldObjects();
  // Start runs only if Init succeeded, and both come after the old stage's objects have been
  // cleared.
  if (hub().stage->Init(id, Stage::kNone)) hub().stage->Start();
  hub().followCamera->ForceUpdate();
  return true;
}

// `act` is a plain function pointer, so the lambdas given to it cannot capture and reach the
// battle through hub(). Typing "abc" does nothing for SetHp, which has no fallback, but sets the
// progress to 0 for SetProgress.
void DevMenu::Ask(const char* prompt, std::optional<std::string> defaultText, void (*act)(int),
                  std::optional<int> otherwise) {
  // Without a default the field is not touched, which is why the earlier text stays.
  if (defaultText) inputPopup->SetDefaultText(std::move(*defaultText));
  inputPopup->Show(LocalizerUtility::L(prompt), Owned([act, otherwise](const std::string& text) {
                     const auto number = Utility::TryParseInt(text);
                     if (number || otherwise) act(number ? *number : *otherwise);
                   }));
}

void DevMenu::OnClickDevMenu(const Index& index) {
  // An index that matches no slot falls through the switch and does nothing.
  OnClickDevMenuImpl(static_cast<Slot>(index.index), Utility::Search<Text>(index, "Label"));
}

void DevMenu::OnClickDevMenuImpl(Slot slot, Text* btnText) {
  PlayerData& data = GameManager::Get().data;
  const auto spawn = [](int id, const Vec3& position) { hub().SpawnEnemy(id, position, 0); };
  switch (slot) {
    case Slot::SpawnFollower:
      return spawn(kFollowerUnit, RandomPoint(200, -100, 100));
    case Slot::SpawnFanShooter:
      return spawn(kFanShooterUnit, RandomFloorPoint());
    case Slot::SpawnShooter:
      return spawn(kShooterUnit, RandomFloorPoint());
    case Slot::SpawnTarget:
      return spawn(kTargetUnit, hub().player->pos());
    case Slot::SpawnEnemy:
      return Ask("소환할 몬스터 ID", "10112",
                 [](int id) { hub().SpawnEnemy(id, hub().player->pos() + RandomPoint(150, -80, 80), 0); });
    case Slot::SpawnNpc:
      return Ask("소환할 NPC ID", "31101", [](int id) { hub().SpawnNPC(id, RandomFloorPoint()); });
    case Slot::KillEnemies:
      return KillEnemies();

    case Slot::SetHp:
      return Ask("체력 설정", "200", [](int hp) { hub().player->SetHp(hp); });
    case Slot::AddEnergy:
      return Ask("에너지 증가", "1000000", [](int energy) { hub().AddEnergy(energy); });
    case Slot::Invincible:
      return Switch(hub().invincible, btnText, "무적 ON", "무적 OFF");
    case Slot::KillPlayer:
      return hub().player->Die();
    case Slot::ListItems:
      return devAbilityPanel->ShowDevAbility();
    case Slot::OpenLab:
      return hub().labPanel->Show();

    case Slot::MoveToStage:
      // The field starts with the last stage reached this way, or 0 if none is stored. The final 0
      // also sends a text that is no number to stage 0.
      return Ask("스테이지 이동", std::to_string(Prefs::Get().GetInt(kLastStageKey, 0)), MoveToStage, 0);
    case Slot::NextStage:
      return SkipStage();
    case Slot::ClearUpTo:
      return Ask("몇 스테이지까지 클리어 하실래요?", "120", ClearUpTo);
    case Slot::SetProgress:
      return Ask(
          "진행도(Progress) 설정", std::nullopt, [](int progress) { hub().SetProgress(progress); }, 0);
    case Slot::StopTimer:
      return Switch(hub()._stopTimer, btnText, "시간 시작", "시간 멈추기");
    case Slot::SetTimer:
      return Ask("시간 설정", "5", [](int seconds) { hub().lifeTimer = static_cast<float>(seconds); });
    case Slot::SetScore:
      return Ask(
          "점수(초) 설정", std::nullopt, [](int seconds) { hub().timeScore = static_cast<float>(seconds); },
          0);
    case Slot::RegisterRanking:
      return hub().rankingRegisterPanel->Show(hub().timeScore);

    case Slot::ForgetCutscenes:
      return Forget(data.saveData.cutscenes, "<color=#FFF>컷신 정보 초기화 완료</color>");
    case Slot::ForgetBoxes:
      return Forget(data.saveData.visitedNpcs, "<color=#FFF>상자(NPC Interaction) 정보 초기화 완료</color>");
    case Slot::ForgetAchievements:
      return Forget(data.achievements, "<color=#FFF>업적 정보 초기화 완료</color>");
    case Slot::ResetData:
      GameManager::Reset();
      return Scene::Get().Load("Scene_Game");
    case Slot::LogScreen:
      return LogScreen();
  }
}

}  // namespace df
