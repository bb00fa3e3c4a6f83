#include "playthrough/Framing.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "data/tables/ResourceStage.h"
#include "data/tables/ResourceUnit.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiRect.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

struct PieceOfHud {
  const char* path;
  Framing::Piece piece;
};

/// The interface's pieces that a thumb or a bar covers, below the battle's interface.
constexpr PieceOfHud kCovering[]{
    {"Controls/joystick/Base", Framing::kJoystick},
    {"Controls/rightButtonGroup", Framing::kButtons},
    {"Controls/rightButtonGroup/laserButton", Framing::kButtons},
    {"Controls/npcButton", Framing::kButtons},
    {"energyText", Framing::kTopBars},
    {"timer", Framing::kTopBars},
    // The bar itself, not its group, which stays in place while the bar is hidden.
    {"bossGaugeGroup/bossGauge", Framing::kBossGauge},
    {"bossGaugeGroup/bossGauge/bossName", Framing::kBossGauge},
    {"bossGaugeGroup/bossGauge/noxMaskGauge", Framing::kBossGauge},
    {"TitleShade", Framing::kTopBars},
    {"PauseButton", Framing::kTopBars},
};
/// Fainter than this, a piece is not in the way.
constexpr float kFaintest = 0.05f;
/// Frames are counted while the interface is at least this clear: not in a cutscene or a fade.
constexpr float kHudShowing = 0.5f;
/// A stage is named in its floor's line from this share on.
constexpr double kNotableShare = 2;
/// A figure is taken to be as wide as half its height, and no narrower than this.
constexpr float kNarrowest = 16;

struct Covering {
  Bounds box;
  Framing::Piece piece;
};

float Opacity(const Node& node) {
  float alpha = 1;
  for (const Node* at = &node; at; at = at->parent()) {
    if (const FadeGroup* group = at->Get<FadeGroup>()) alpha *= group->alpha;
  }
  return alpha;
}

/// What of a piece lies on the screen: a band that runs past the edge hides nothing out there.
std::optional<Bounds> OnScreen(const Bounds& box) {
  const Bounds screen{Vec2(0), Screen::size()};
  const Bounds part{glm::max(box.min, screen.min), glm::min(box.max, screen.max)};
  if (part.min.x >= part.max.x || part.min.y >= part.max.y) return std::nullopt;
  return part;
}

std::vector<Covering> ShowingPieces(const Node& hud) {
  std::vector<Covering> pieces;
  for (const auto& [path, piece] : kCovering) {
    const Node* node = hud.Find(path);
    if (!node || !node->activeInHierarchy() || Opacity(*node) < kFaintest) continue;
    if (!UiRect::Of(*node)) continue;
    if (const auto box = OnScreen(Canvas::ScreenBounds(*node))) pieces.push_back({*box, piece});
  }
  return pieces;
}

/// What a unit covers of the world: from its feet, raised when it floats, up to its height.
Bounds Figure(const GameUnit& unit) {
  const float height = unit.resUnit ? unit.resUnit->height : 0;
  const float width = std::max(height / 2, kNarrowest);
  const Vec2 feet = unit.GetCenter() - Vec2(0, height / 2);
  return {feet - Vec2(width / 2, 0), feet + Vec2(width / 2, height)};
}

double Share(std::int64_t part, std::int64_t whole) {
  return 100.0 * static_cast<double>(part) / static_cast<double>(std::max<std::int64_t>(whole, 1));
}

}  // namespace

bool Framing::Note(const Scene_Game& hub, std::int64_t frames) {
  if (frames <= 0 || !hub.stage || !hub.stage->resStage || !hub.player || !hub.player->live ||
      !hub.mainCamera || !hub.canvasGroup || !hub.canvasGroup->node().activeInHierarchy() ||
      Opacity(hub.canvasGroup->node()) < kHudShowing)
    return false;
  const std::vector<Covering> pieces = ShowingPieces(hub.canvasGroup->node());
  const Affine toScreen = hub.mainCamera->WorldToScreen();

  std::array<bool, kPieces> under{};
  bool touched = false;
  const auto lies = [&](const GameUnit* unit) {
    if (!unit || !unit->live) return false;
    const Vec2 middle = toScreen.Apply(unit->GetCenter());
    const Bounds figure = toScreen.Apply(Figure(*unit));
    bool found = false;
    for (const Covering& covering : pieces) {
      touched |= covering.box.Overlaps(figure);
      if (!covering.box.Contains(middle)) continue;
      under[covering.piece] = found = true;
    }
    return found;
  };
  const bool player = lies(hub.player.get());
  const bool target = lies(hub.player->target.get());

  const int stage = hub.stage->resStage->id;
  for (Tally* tally : {&_floors[stage / 100], &_stages[stage]}) {
    tally->frames += frames;
    tally->player += player ? frames : 0;
    tally->target += target ? frames : 0;
    tally->either += player || target ? frames : 0;
    tally->touched += touched ? frames : 0;
    for (int piece = 0; piece < kPieces; ++piece) tally->under[piece] += under[piece] ? frames : 0;
  }
  return player || target;
}

std::string Framing::Report() const {
  std::string report;
  for (const auto& [floor, tally] : _floors) {
    report += fmt::format(
        "framing: floor {} frames {} under {:.2f} % (player {:.2f} %, target {:.2f} %; joystick {:.2f} %, "
        "buttons {:.2f} %, top bars {:.2f} %, boss gauge {:.2f} %), any part {:.2f} %\n",
        floor, tally.frames, Share(tally.either, tally.frames), Share(tally.player, tally.frames),
        Share(tally.target, tally.frames), Share(tally.under[kJoystick], tally.frames),
        Share(tally.under[kButtons], tally.frames), Share(tally.under[kTopBars], tally.frames),
        Share(tally.under[kBossGauge], tally.frames), Share(tally.touched, tally.frames));
    for (const auto& [stage, part] : _stages) {
      if (stage / 100 == floor && Share(part.either, part.frames) >= kNotableShare)
        report += fmt::format("framing:   stage {} frames {} under {:.2f} % (player {:.2f} %)\n", stage,
                              part.frames, Share(part.either, part.frames), Share(part.player, part.frames));
    }
  }
  return report;
}

}  // namespace df
