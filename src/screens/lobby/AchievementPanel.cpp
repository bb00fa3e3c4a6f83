/*
 * Shows the achievements as a list in a panel that opens in place and closes by sliding sideways.
 * Show rebuilds the list from the table on each call, drawing rows from a pool that Clear only
 * hides. Awake must have run first, since both Show and Hide rely on the open position it stores.
 */
#include "screens/lobby/AchievementPanel.h"

#include "core/assets/SimpleAssetDB.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceAchievement.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace df {
namespace {

constexpr float kLockedAlpha = 0.5f;
constexpr float kHiddenX = 480;
constexpr float kSlideTime = 0.3f;

bool IsAchieved(const ResourceAchievement* row) {
  return GameManager::Get().HasAchievement(row->id);
}

}  // namespace

void AchievementListItem::Describe(Fields& fields) {
  fields("iconImage", iconImage);
  fields("nameText", nameText);
  fields("descText", descText);
  fields("canvasGroup", canvasGroup);
}

void AchievementListItem::Set(const ResourceAchievement& row, bool achieved) {
  // The name and description are masked only for a hidden achievement not yet earned, while the
  // placeholder icon stands for any unearned one.
  const bool secret = row.hidden && !achieved;
  iconImage->sprite = SimpleAssetDB::GetSprite(achieved ? row.sprite : "Achievements_00");
  nameText->text = secret ? "???" : row.name;
  descText->text = secret ? "감추어진 업적입니다." : row.desc;
  canvasGroup->alpha = achieved ? 1 : kLockedAlpha;
}

void AchievementPanel::Describe(Fields& fields) {
  fields("rectTransform", rectTransform);
  fields("layout", layout);
  fields("rowTemplate", rowTemplate);
  fields("countText", countText);
  fields.Operation("OnClickClose", &AchievementPanel::OnClickClose);
}

void AchievementPanel::Awake() {
  rowTemplate->SetActive(false);
  _openPosition = rectTransform->anchoredPosition();
}

void AchievementPanel::Show() {
  node().SetActive(true);
  // A closing slide may still be running; left alone, it would go on moving the panel and switch
  // it off at the end.
  _slide.Kill();
  rectTransform->SetAnchoredPosition(_openPosition);
  Clear();

  auto rows = ResourceAchievement::GetAll();
  // False sorts before true, so an earned row 7, as (false, 7), comes before a locked row 2, as
  // (true, 2).
  std::ranges::sort(rows, {},
                    [](const ResourceAchievement* row) { return std::pair(!IsAchieved(row), row->id); });
  for (const auto* row : rows) AddRow().Set(*row, IsAchieved(row));
  countText->text =
      fmt::format("{} / {}", std::ranges::count_if(rows, IsAchieved), ResourceAchievement::Count());
}

void AchievementPanel::Hide() {
  _slide.Kill();
  _slide = Tweens::MoveAnchored(*rectTransform, Vec2(kHiddenX, _openPosition.y), kSlideTime)
               .OnComplete(Owned([this] { node().SetActive(false); }));
}

void AchievementPanel::Clear() {
  for (const auto& row : _rows) row->node().SetActive(false);
  _shown = 0;
}

AchievementListItem& AchievementPanel::AddRow() {
  // A row is made only when the pool is used up: with 3 rows made and 3 shown, the fourth call
  // adds one at index 3.
  if (_shown == _rows.size())
    _rows.emplace_back(&Instantiate(rowTemplate, layout).Require<AchievementListItem>());
  AchievementListItem& row = *_rows[_shown++];
  row.node().SetActive(true);
  return row;
}

}  // namespace df
