#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace df {

class AbilityCard;
class Image;
class Text;

/// A choice among up to three items. Whoever opens it pauses the battle; closing it resumes.
class AbilityPanel : public Component {
 public:
  Handle<Text> centerText;
  std::vector<Handle<AbilityCard>> cards;
  Handle<Image> textBoxImage;
  Handle<Image> buttonImage;
  Handle<Node> rerollButton;
  Handle<Node> storyBox;
  Handle<Text> storyText;

  void Show(std::vector<int> abilities, int altarIndex);
  /// A gift: one pick, which is not charged for and closes the panel.
  void ShowAngel(std::vector<int> abilities);
  void ShowBoss(std::vector<int> abilities, bool sale);

  void OnClickAbility(int idx);
  void OnClickConfirm();
  void OnClickClose();
  void OnClickReroll();

  void Describe(Fields& fields) override;

 private:
  enum class Variant { Plain, Angel, Boss };

  template <Variant variant, bool sale = false>
  void ShowListed(const std::string& abilities);
  void Deal(std::vector<int> abilities, Variant variant, bool sale);
  void InitPanel();

  int _selectedIdx = -1;
  Variant _variant = Variant::Plain;
  bool _sale = false;
};

}  // namespace df
