#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace df {

class FadeGroup;
class Text;

enum class DialogueSelectionType {};

/// One answer that the player may give.
struct DialogueSelection {
  int idx = 0;
  std::string content;
  DialogueSelectionType type{};
  /// Only shown; charging it is up to whoever asked.
  int cost = 0;

  void Describe(Fields& fields);
};

/// A character's line and the answers to it.
struct NpcDialogueInfo {
  std::string name;
  std::string content;
  std::vector<DialogueSelection> selections;
  /// The outcome that the preview announces.
  bool success = false;

  void Describe(Fields& fields);
};

/// The row of one answer.
class NpcDialogueSelectionItem : public Component {
 public:
  void Set(int idx, const DialogueSelection& selection);
  /// The layout binds each row to the panel itself.
  void OnClick() {}
  int idx() const { return _idx; }

  void Describe(Fields& fields) override;

  Handle<Text> content, costText;
  Handle<Node> costBox;

 private:
  int _idx = 0;
};

/// A character's line with a choice of answers. Resuming the battle is left to the callback.
class NpcDialoguePanel : public Component {
 public:
  /// The callback gets the chosen row, or -1 when a line without answers is tapped away.
  void Show(NpcDialogueInfo info, Callback<void(int)> callback);
  void Hide();
  void ShowPreview(bool success);
  void HidePreview();
  void OnClickSelection(int idx);

  void Describe(Fields& fields) override;

  Handle<Text> nameText, contentText;
  std::vector<Handle<NpcDialogueSelectionItem>> selections;
  Handle<FadeGroup> previewPanel;
  Handle<Text> previewText;

 private:
  NpcDialogueInfo _npcDialogueInfo;
  Callback<void(int)> _selectionCallback;
};

/// A dialogue written in a layout, so that a binding can open the panel with it. Its texts are string keys.
class NpcDialogueOpener : public Component {
 public:
  void OpenDialogue();

  void Describe(Fields& fields) override;

  Handle<NpcDialoguePanel> panel;
  NpcDialogueInfo dialogue;
  Event<int> onSelection;
};

}  // namespace df
