/*
 * Shows active buffs as icons copied from a hidden template. BuffPanel decides which icons exist,
 * while each BuffIcon runs its own clock and shades itself. The end of that clock removes nothing:
 * a fully shaded icon stays until Remove or Clear destroys it.
 */
#include "screens/hud/BuffPanel.h"

#include "battle/Scene_Game.h"
#include "data/tables/ResourceEquipment.h"
#include "engine/base/Time.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/ui/Image.h"

namespace df {

void BuffIcon::Describe(Fields& fields) {
  fields("iconImage", iconImage);
  fields("timeImage", timeImage);
}

void BuffIcon::Set(const ResourceEquipment& buff, float time) {
  equipment = &buff;
  iconImage->sprite = buff.GetIconSprite(1);
  timeImage->fillAmount = 0;
  _time = 0;
  _maxTime = time;
}

void BuffIcon::Update() {
  // The clock stands still while the game is paused.
  if (Scene_Game::Instance->paused()) return;
  _time += Time::delta();
  // Two seconds into a buff of 8 the fill is 0.25. A zero or negative time is never divided by and
  // gives 1.
  timeImage->fillAmount = _time < _maxTime ? _time / _maxTime : 1;
}

void BuffPanel::Describe(Fields& fields) {
  fields("iconTemplate", iconTemplate);
}

void BuffPanel::Awake() {
  Instance = this;
  iconTemplate->SetActive(false);
}

void BuffPanel::Add(int id, float time) {
  const ResourceEquipment* buff = ResourceEquipment::Get(id);
  if (!buff) return;
  auto& icon = Instantiate(iconTemplate, &node()).Require<BuffIcon>();
  icon.node().SetActive(true);
  icon.Set(*buff, time);
  // Joins the list only after Set, because Remove reads `equipment` of the listed icons without a
  // null check.
  _buffs.emplace_back(&icon);
}

void BuffPanel::Remove(int id) {
  const auto found =
      std::ranges::find_if(_buffs, [id](const BuffIcon* icon) { return icon->equipment->id == id; });
  // An id that has no icon, such as one that Add turned down, is ignored.
  if (found == _buffs.end()) return;
  (*found)->node().Destroy();
  _buffs.erase(found);
}

void BuffPanel::Clear() {
  for (BuffIcon* icon : std::exchange(_buffs, {})) icon->node().Destroy();
}

}  // namespace df
