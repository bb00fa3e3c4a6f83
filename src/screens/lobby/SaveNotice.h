#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace df {

class FadeGroup;
class Text;

/// Tells the player when progress can no longer be saved (a full disk, a read-only folder), and again once it
/// can. Each change is told once, whatever screen is up.
class SaveNotice : public Component {
 public:
  Handle<FadeGroup> canvasGroup;
  Handle<Text> messageText;
  std::string failingMessage;
  std::string savingMessage;

  void Describe(Fields& fields) override;
  void Update() override;

 private:
  void Show(const std::string& message);

  bool _toldFailing = false;
};

}  // namespace df
