/*
 * Fills the title card from the current stage's table row and shows it for 3.5 seconds, unless
 * Hide cuts it short.
 */
#include "screens/story/FloorInfoPanel.h"

#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "core/text/Localizer.h"
#include "data/tables/ResourceStage.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "screens/story/TitleFade.h"

namespace df {

constexpr TitleFade kFloorCardFade{.in = 1, .hold = 2, .out = 0.5f};

void FloorInfoPanel::Describe(Fields& fields) {
  fields("canvasGroup", canvasGroup);
  fields("infoText", infoText);
}

void FloorInfoPanel::Show() {
  const ResourceStage& row = *Scene_Game::Instance->stage->resStage;
  // A row without its own floor text gets a number by whole division of its id.
  const std::string floor = row.floor.empty() ? fmt::format("지하 {0}층", row.id / Stage::kIdsPerFloor)
                                              : LocalizerUtility::L(row.floor);
  const std::string name = LocalizerUtility::L(row.name);
  // Only the part before the first hyphen is shown: "Lab-2" gives "Lab", and a name without one
  // stays whole.
  infoText->text =
      fmt::format("{}\n<color=#FFD926><size=28>< {} ></size></color>", floor, name.substr(0, name.find('-')));

  _sequence.Kill();
  _sequence = kFloorCardFade.Play(node(), *canvasGroup);
}

void FloorInfoPanel::Hide() {
  _sequence.Kill();
  node().SetActive(false);
}

}  // namespace df
