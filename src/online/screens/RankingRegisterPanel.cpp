#include "online/screens/RankingRegisterPanel.h"

#include "data/save/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/BadwordFilter.h"
#include "online/FirebaseManager.h"
#include "online/screens/RankingPanel.h"

namespace df {

void RankingRegisterPanel::Describe(Fields& fields) {
  OnlinePanel::Describe(fields);
  fields("myRecordText", myRecordText);
  fields("nameInput", nameInput);
  fields("registerButton", registerButton);
  fields("disconnectedText", disconnectedText);
  fields("badwordFiltered", badwordFiltered);
  fields("emptyNameNote", emptyNameNote);
  fields("notSavedNote", notSavedNote);
  fields("rankingPanel", rankingPanel);
  fields.Operation("OnClickRegister", &RankingRegisterPanel::OnClickRegister);
  fields.Operation("OnNameChanged", &RankingRegisterPanel::OnNameChanged);
}

void RankingRegisterPanel::Awake() {
  const int limit = nameInput->characterLimit;
  if (limit <= 0 || limit > RankingService::kLongestName) {
    Log::Error("{}: the name field must hold at most {} characters, and holds {}", node().Path(),
               RankingService::kLongestName, limit <= 0 ? "any number" : std::to_string(limit));
  }
}

bool RankingRegisterPanel::CheckScore(float score) {
  return score >= RankingService::kShortestClearTime;
}

void RankingRegisterPanel::Show(float score) {
  _score = score;
  FadeIn();
  myRecordText->text = FormatClearTime(score);
  registerButton->interactable = false;
  disconnectedText->SetActive(false);
  badwordFiltered->SetActive(false);
  emptyNameNote->SetActive(false);
  notSavedNote->SetActive(false);
  Connect();
}

void RankingRegisterPanel::OnShown() {
  nameInput->Focus();
}

void RankingRegisterPanel::OnNameChanged(const std::string& name) {
  if (!name.empty()) emptyNameNote->SetActive(false);
}

void RankingRegisterPanel::Connect() {
  FirebaseManager::Instance().Init(Answer([this](bool connected) {
    registerButton->interactable = connected;
    disconnectedText->SetActive(!connected);
    if (!connected) RetryLater(Owned([this] { Connect(); }));
  }));
}

void RankingRegisterPanel::OnClickRegister() {
  // Return in the name field lands here too, also while the button still waits for the connection.
  if (!registerButton->interactable) return;
  badwordFiltered->SetActive(false);
  disconnectedText->SetActive(false);
  emptyNameNote->SetActive(false);
  notSavedNote->SetActive(false);
  const std::string name = nameInput->text;
  // A name to mend is typed on at once.
  if (name.empty() || BadwordFilter::Contains(name)) {
    nameInput->Focus();
    return (name.empty() ? emptyNameNote : badwordFiltered)->SetActive(true);
  }
  if (!CheckScore(_score)) return;

  registerButton->interactable = false;
  FirebaseManager::Instance().FindMyScore(
      _requests.Queued(Owned([this, name](const OwnRecord& mine) { Write(name, mine); })),
      _requests.Queued(Owned([this] { Failed(); })));
}

// Only the record at the key that the save keeps is the player's: whatever else carries their id, a time is
// written, and counts as registered once the record read back is the one written.
void RankingRegisterPanel::Write(const std::string& name, const OwnRecord& mine) {
  const auto written = _requests.Queued(Owned([this](const std::string& recordKey) {
    GameManager::Get().data.saveData.rankingRecordKey = recordKey;
    Done();
  }));
  const auto failed = _requests.Queued(Owned([this] { Failed(); }));
  if (!mine.exists) {
    FirebaseManager::Instance().AddScore(name, _score, written, failed);
  } else if (mine.score > _score) {
    FirebaseManager::Instance().UpdateMyScore(mine.recordKey, name, _score, written, failed);
  } else {
    Done();
  }
}

void RankingRegisterPanel::Failed() {
  notSavedNote->SetActive(true);
  registerButton->interactable = true;
}

void RankingRegisterPanel::Done() {
  GameManager::Get().data.saveData.rankingRegistered = true;
  GameManager::Get().SaveData(true);
  // The list comes in once this panel has gone, so that their texts never lie over each other.
  CloseThen(Owned([this] { rankingPanel->Show(); }));
}

}  // namespace df
