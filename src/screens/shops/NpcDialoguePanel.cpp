/*
 * Presents a character's line with its possible answers and reports the chosen one through a
 * callback. Show fills the rows, darkens the battlefield and may announce the outcome;
 * OnClickSelection closes the panel and passes the index on. NpcDialogueOpener feeds the same path
 * with a dialogue stored in a layout, translating its texts and forwarding the answer to its
 * event.
 */
#include "screens/shops/NpcDialoguePanel.h"

#include "battle/Scene_Game.h"
#include "core/Colors.h"
#include "core/text/Localizer.h"
#include "core/text/TypeTextComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "screens/shops/Preview.h"

namespace df {
namespace {

using LocalizerUtility::L;

constexpr float kFieldDarkness = 0.5f;

}  // namespace

void DialogueSelection::Describe(Fields& fields) {
  fields("idx", idx);
  fields("content", content);
  fields("cost", cost);
}

void NpcDialogueInfo::Describe(Fields& fields) {
  fields("name", name);
  fields("content", content);
  fields("selections", selections);
  fields("success", success);
}

void NpcDialogueSelectionItem::Describe(Fields& fields) {
  fields("content", content);
  fields("costText", costText);
  fields("costBox", costBox);
  fields.Operation("OnClick", &NpcDialogueSelectionItem::OnClick);
}

void NpcDialogueSelectionItem::Set(int idx, const DialogueSelection& selection) {
  _idx = idx;
  content->text = selection.content;
  // A free answer shows no cost box.
  costBox->SetActive(selection.cost != 0);
  costText->text = std::to_string(selection.cost);
}

void NpcDialoguePanel::Describe(Fields& fields) {
  fields("nameText", nameText);
  fields("contentText", contentText);
  fields("selections", selections);
  fields("previewPanel", previewPanel);
  fields("previewText", previewText);
  fields.Operation("Hide", &NpcDialoguePanel::Hide);
  fields.Operation("OnClickSelection", &NpcDialoguePanel::OnClickSelection);
}

void NpcDialoguePanel::Show(NpcDialogueInfo info, Callback<void(int)> callback) {
  _npcDialogueInfo = std::move(info);
  // A line shown while another is waiting replaces its callback, which is then not called.
  _selectionCallback = std::move(callback);
  node().SetActive(true);
  nameText->text = _npcDialogueInfo.name;
  TypeTextComponentUtility::TypeText(*contentText, _npcDialogueInfo.content, {},
                                     TypeTextComponent::kUsualDelay);

  const auto& answers = _npcDialogueInfo.selections;
  // Rows are fixed by the layout. With three rows and two answers the third is hidden; answers
  // beyond the last row are not shown.
  for (int row = 0; row < std::ssize(selections); ++row) {
    const bool used = row < std::ssize(answers);
    selections[row]->node().SetActive(used);
    if (used) selections[row]->Set(row, answers[row]);
  }

  SpriteRenderer& blackField = *Scene_Game::Instance->blackField;
  blackField.node().SetActive(true);
  blackField.color = Colors::black.WithAlpha(kFieldDarkness);

  // The panel is reused, so a preview from the previous line is removed first. A new one needs
  // both answers to choose from and the equipment that grants it.
  HidePreview();
  if (!answers.empty() && Preview::IsEquipped()) ShowPreview(_npcDialogueInfo.success);
}

void NpcDialoguePanel::Hide() {
  node().SetActive(false);
  Scene_Game::Instance->blackField->node().SetActive(false);
}

void NpcDialoguePanel::ShowPreview(bool success) {
  previewText->text = L("시뮬레이션 결과") + "\n\n<size=24>" + L(success ? "성공" : "실패") + "</size>";
  Preview::FadeIn(*previewPanel);
}

void NpcDialoguePanel::HidePreview() {
  previewPanel->node().SetActive(false);
}

void NpcDialoguePanel::OnClickSelection(int idx) {
  // A negative index means a tap outside the answers. Show fills rows from 0, so an active first
  // row means the line has answers and the tap is ignored.
  if (idx < 0 && !selections.empty() && selections.front()->node().active()) return;
  // Hiding comes before the callback, since hiding afterwards would close a line that the callback
  // had just opened.
  Hide();
  // Taken out first, because it may show the next line.
  const auto callback = std::exchange(_selectionCallback, {});
  if (callback) callback(idx);
}

void NpcDialogueOpener::Describe(Fields& fields) {
  fields("panel", panel);
  fields("dialogue", dialogue);
  fields("onSelection", onSelection);
  fields.Operation("OpenDialogue", &NpcDialogueOpener::OpenDialogue);
}

void NpcDialogueOpener::OpenDialogue() {
  // Works on a copy, so that `dialogue` keeps its keys and can be translated afresh at the next
  // opening.
  NpcDialogueInfo info = dialogue;
  info.name = L(info.name);
  info.content = L(info.content);
  for (DialogueSelection& selection : info.selections) selection.content = L(selection.content);
  panel->Show(std::move(info), Owned([this](int idx) { onSelection(idx); }));
}

}  // namespace df
