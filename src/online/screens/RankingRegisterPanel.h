#pragma once

#include "online/RankingService.h"
#include "online/screens/OnlinePanel.h"

namespace df {

class Button;
class InputField;
class RankingPanel;
class Text;

/// Enters a clear time into the ranking under a name that the player types.
class RankingRegisterPanel : public OnlinePanel {
 public:
  Handle<Text> myRecordText;
  Handle<InputField> nameInput;
  Handle<Button> registerButton;
  Handle<Node> disconnectedText;
  Handle<Node> badwordFiltered;
  /// Asks for a name when the field was left empty.
  Handle<Node> emptyNameNote;
  /// Shown when the time could not be written, wherever the records are kept.
  Handle<Node> notSavedNote;
  Handle<RankingPanel> rankingPanel;

  void Show(float score);
  void OnClickRegister();
  /// The note that asks for a name goes as soon as one is being typed.
  void OnNameChanged(const std::string& name);
  /// Whether the time is long enough to have been played for real.
  static bool CheckScore(float score);

  void Describe(Fields& fields) override;
  void Awake() override;

 protected:
  /// The field takes keys at once, so that a keyboard player can type the name and press Enter.
  void OnShown() override;

 private:
  /// Starts the service if need be; a failed start is tried again a little later while the panel is open.
  void Connect();
  void Write(const std::string& name, const OwnRecord& mine);
  /// A failed look-up or write says so, and the button tries again.
  void Failed();
  void Done();

  float _score = 0;
};

}  // namespace df
