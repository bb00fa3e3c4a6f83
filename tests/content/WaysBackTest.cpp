#include <gtest/gtest.h>

#include "battle/Map.h"
#include "battle/Warp.h"
#include "data/tables/ResourceStage.h"
#include "support/BattleFixture.h"

namespace df {
namespace {

using Type = ResourceStage::Type;

/// A green gate takes the player back to a lab and makes it the run's resume point, so on any field it must
/// lead to the lab that the player last left, never to one on a floor above. And where a field has no gate
/// back, the player must still come in where its map says.
TEST(WaysBack, EveryGateBackLeadsToTheLabThePlayerLastLeft) {
  BattleHarness game;
  game.StartRun(BattleHarness::ArmedSave());
  const auto stages = ResourceStage::GetAll([](const ResourceStage&) { return true; });
  int lastLab = -1, checked = 0;
  for (std::size_t i = 1; i < stages.size(); ++i) {
    const ResourceStage& row = *stages[i];
    if (row.type == Type::Lab) lastLab = row.id;
    if (row.type != Type::Field) continue;
    SCOPED_TRACE(row.id);
    // Walked into from the stage before it, as the way on leads.
    game.GoToStage(stages[i - 1]->id);
    game.hub().NextStage();
    ASSERT_TRUE(game.RunUntil([&] { return !game.hub().loadingNextStage() && game.stage().id == row.id; }));

    for (const Warp* gate : game.hub().gameTransform->GetAllInChildren<Warp>()) {
      if (gate->node().activeInHierarchy() && gate->hasTarget && gate->targetStage < row.id) {
        EXPECT_EQ(gate->targetStage, lastLab) << "a gate back";
      }
    }
    const Vec2 feet = game.player().pos();
    const auto markers = game.hub().currentMap->node().Find("Positions")->Children();
    EXPECT_TRUE(std::ranges::any_of(markers,
                                    [&](const Node* marker) {
                                      return (marker->name == "StartPosition" ||
                                              marker->name.starts_with("FromStage:")) &&
                                             glm::distance(Vec2(marker->position()), feet) < 1;
                                    }))
        << "the player comes in at " << feet.x << " " << feet.y;
    ++checked;
  }
  EXPECT_GT(checked, 30);
  EXPECT_TRUE(game.TakeErrors().empty());
}

}  // namespace
}  // namespace df
