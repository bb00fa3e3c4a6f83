/*
 * Supplies the window, texts and reveal animation that the item panels build on. A derived panel
 * calls ShowEmpty to open blank, fills in its texts or calls Reveal, and ends with HideAndResume.
 * Opening does not pause the battle, so the pause has to be in place already.
 */
#include "screens/shops/ItemPanel.h"

#include <fmt/format.h>

#include "battle/Scene_Game.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/text/Localizer.h"
#include "core/utility/Interface.h"
#include "data/tables/ResourceEquipment.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace df {
namespace {

using LocalizerUtility::L;

constexpr float kRevealScale = 4;
constexpr float kGrowTime = 0.3f;
constexpr float kFadeTime = 0.1f;
constexpr float kHopHeight = 30;
constexpr float kLandTime = 0.15f;

void ShowPicture(Image& image, const Sprite* sprite) {
  // ShowEmpty switches the pictures off, so the node is turned on again here.
  image.node().SetActive(true);
  Utility::SetSprite(image, sprite, true);
  Utility::MakeOriginSize(image);
}

}  // namespace

void ItemPanel::Describe(Fields& fields) {
  fields("centerText", centerText);
  fields("nameText", nameText);
  fields("storyText", storyText);
  fields("storyBox", storyBox);
  fields("itemImage", itemImage);
  fields("logoImage", logoImage);
}

void ItemPanel::ShowEmpty() {
  node().SetActive(true);
  storyBox->SetActive(false);
  itemImage->node().SetActive(false);
  logoImage->node().SetActive(false);
}

void ItemPanel::HideAndResume() {
  Scene_Game::Instance->SetPaused(false);
  node().SetActive(false);
}

void ItemPanel::ShowStory(std::string story) {
  // Emptiness is tested before the string is moved away on the next line.
  storyBox->SetActive(!story.empty());
  storyText->text = std::move(story);
}

void ItemPanel::ShowTexts(const ResourceEquipment& item) {
  nameText->text = L(item.name);
  centerText->text = item.GetDesc(1);
  ShowStory(L(item.story));
}

void ItemPanel::Reveal(const ResourceEquipment& item, std::optional<Vec2> start) {
  ShowTexts(item);
  ShowPicture(*logoImage, SimpleAssetDB::GetSprite(fmt::format("Logo_{}", EnumName(item.type))));
  ShowPicture(*itemImage, item.GetIconSprite(1));
  // An earlier reveal leaves the picture at scale 4 and fully opaque, so both are reset before it
  // grows again.
  Utility::SetLocalScaleOne(itemImage->node());
  Utility::SetAlpha(*itemImage, 0);

  // A reveal still running would fight the new one over the same picture.
  _reveal.Kill();
  _reveal = Tweens::Sequence(*this)
                .Append(Tweens::Scale(itemImage->node(), kRevealScale, kGrowTime))
                .Join(Tweens::Fade(*itemImage, 1, kFadeTime));
  // Without a start the picture keeps its position and only grows and fades in.
  if (!start) return;
  UiRect& rect = itemImage->rect();
  rect.SetAnchoredPosition(*start);
  // From a start of {0, -20} the picture rises to 30 during the 0.3 s of growth, then drops to 0
  // in another 0.15 s; x does not change.
  _reveal.Join(Tweens::MoveAnchored(rect, {start->x, kHopHeight}, kGrowTime))
      .Append(Tweens::MoveAnchored(rect, {start->x, 0}, kLandTime));
}

bool ItemPanel::CheckPurse(int price) {
  if (Scene_Game::Instance->energy >= price) return true;
  centerText->text = L("에너지가 부족합니다.");
  return false;
}

}  // namespace df
