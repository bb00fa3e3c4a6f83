#include <optional>

#include "ai/bosses/BossAI.h"
#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "battle/Warp.h"
#include "core/camera/FollowCamera.h"
#include "core/controls/VariableJoystick.h"
#include "core/utility/Hierarchy.h"
#include "data/tables/ResourceUnit.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "screens/hud/Gauge.h"
#include "screens/hud/GetInstantItemPanel.h"
#include "screens/hud/LerpText.h"
#include "screens/lobby/AchievementToast.h"
#include "screens/story/FloorInfoPanel.h"
#include "units/DroneUnit.h"
#include "units/EnemyUnit.h"
#include "units/NPCUnit.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

/// How far the view may leave Van, in world units, to bring into the open what he aims at or walks to.
constexpr Vec2 kMostShift{200, 120};
/// While a boss fights, both must be seen: Van may stand further from the middle, and the view go further.
constexpr Vec2 kMostShiftInAFight{240, 150};
/// The shifts tried lie this far apart; the camera's glide smooths the steps between them.
constexpr float kShiftStep = 8;
/// Van keeps inside this share of the view, around its middle.
constexpr Vec2 kVanRoom{0.7f, 0.58f};
constexpr Vec2 kVanRoomInAFight{0.8f, 0.74f};
/// Van's health bar floats over his head, within this much.
constexpr float kBarOverVan = 16;
/// Kept free around a piece of the interface, in screen points.
constexpr float kBesideThePieces = 8;
/// Fainter than this, a piece is not in the way.
constexpr float kFaintest = 0.05f;
/// What stands this far inside the edge of the furthest view is in it.
constexpr float kWellInside = 30;
/// A box or a gate further than this from Van is not yet what he walks to.
constexpr float kWalkingReach = 420;
/// Of what a boss fights with, only so many, the nearest to Van, are kept in view.
constexpr std::size_t kMostParts = 8;

// What each fault of a view costs, against one world unit of shift: Van himself comes first, then what he
// aims at or walks to, and only then how far the view has gone.
constexpr float kVanOutside = 1e6f, kVanCovered = 1e5f, kFocusOutside = 1e4f, kFocusCovered = 1e4f;
/// In a boss's room, the dark beyond the room's walls, for the share of the view that it fills: far dearer
/// than the shift that shows the room instead, so the view leans into the room as far as Van's place allows,
/// but cheaper than what he must see, so a boss drawn up over a wall still comes in whole.
constexpr float kDarkShown = kFocusOutside / 4;
/// Staying with the shift already taken is worth this much a unit, so that the view does not wander.
constexpr float kSteadiness = 0.5f;

float Opacity(const Node& node) {
  float alpha = 1;
  for (const Node* at = &node; at; at = at->parent()) {
    if (const FadeGroup* group = at->Get<FadeGroup>()) alpha *= group->alpha;
  }
  return alpha;
}

float Area(const Bounds& box) {
  const Vec2 size = glm::max(box.size(), Vec2(0));
  return size.x * size.y;
}

Bounds Intersection(const Bounds& a, const Bounds& b) {
  return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

/// The share of `box` that lies outside `room`, and beyond that how far it lies out, in rooms: a view that
/// comes nearer is better even while the box stays out of it.
float OutsideShare(const Bounds& box, const Bounds& room) {
  const float whole = Area(box);
  const float share =
      whole > 0 ? 1 - Area(Intersection(box, room)) / whole : (room.Contains(box.min) ? 0.f : 1.f);
  const Vec2 out = glm::max(glm::max(room.min - box.max, box.min - room.max), Vec2(0));
  return share + glm::length(out / room.size());
}

/// The share of `box` that the pieces cover, counting twice where they overlap one another.
float CoveredShare(const Bounds& box, const std::vector<Bounds>& pieces) {
  const float whole = std::max(Area(box), 1.f);
  float covered = 0;
  for (const Bounds& piece : pieces) covered += Area(Intersection(box, piece));
  return std::min(covered / whole, 1.f);
}

bool Drawn(const Bounds& area) {
  return std::isfinite(area.min.x) && std::isfinite(area.max.x) && area.min.x <= area.max.x;
}

std::optional<Bounds> DrawnAreaOf(const Node& node) {
  const Bounds area = Utility::DrawnArea(node);
  return Drawn(area) ? std::optional(area) : std::nullopt;
}

/// What the player sees of what he must see: its sprites that show, leaving out those faded to nothing (a
/// boss's sweep before it strikes, a warning that has faded).
std::optional<Bounds> SeenAreaOf(const Node& node) {
  if (!node.activeInHierarchy()) return std::nullopt;
  Bounds area{Vec2(INFINITY), Vec2(-INFINITY)};
  for (const SpriteRenderer* sprite : Utility::DrawnSprites(node)) {
    if (!sprite->isActiveAndEnabled() || sprite->color.a * Opacity(sprite->node()) < kFaintest) continue;
    const Bounds box = sprite->node().worldTransform().Apply(sprite->localBounds());
    area = {glm::min(area.min, box.min), glm::max(area.max, box.max)};
  }
  return Drawn(area) ? std::optional(area) : std::nullopt;
}

/// The share of a view of that size at `middle` that shows the dark beyond the room.
float DarkShown(Vec2 middle, Vec2 half, const Bounds& room) {
  const Bounds view{middle - half, middle + half};
  return 1 - Area(Intersection(view, room)) / Area(view);
}

/// How far the view may shift along one axis, from the goal `at`, and stay within the camera's bounds.
std::pair<float, float> ShiftWithin(bool bound, float at, float least, float most, float reach) {
  if (!bound) return {-reach, reach};
  // On a map smaller than the view the bounds cross, and the view stays where they put it.
  if (least > most) return {0.f, 0.f};
  return {std::max(-reach, least - at), std::min(reach, most - at)};
}

}  // namespace

const EnemyUnit* Scene_Game::NearestEnemyInReach() const {
  const Vec2 reach = ViewReach();
  const EnemyUnit* nearest = nullptr;
  float best = INFINITY;
  for (const Handle<EnemyUnit>& enemy : enemies) {
    if (!enemy || !enemy->live || enemy->hide) continue;
    const Vec2 away = Vec2(enemy->pos()) - Vec2(player->pos());
    if (std::abs(away.x) > reach.x || std::abs(away.y) > reach.y || glm::length(away) >= best) continue;
    best = glm::length(away);
    nearest = enemy.get();
  }
  return nearest;
}

Vec2 Scene_Game::ViewReach() const {
  const Vec2 screen = Screen::size();
  const Vec2 half = Vec2(screen.x / screen.y, 1) * kNormalZoom;
  // The view goes no further than Van's room in it allows, less the half of him that must stay inside.
  const Vec2 vanRoom = half * kVanRoom - Vec2(kWellInside);
  return glm::min(kMostShift, vanRoom) + half - Vec2(kWellInside);
}

std::vector<Bounds> Scene_Game::CoveredScreen() const {
  std::vector<Bounds> covered;
  const auto add = [&](const Node* piece, bool evenFaint = false) {
    if (!piece || !piece->activeInHierarchy() || (!evenFaint && Opacity(*piece) < kFaintest)) return;
    const Bounds box = Canvas::ScreenBounds(*piece);
    covered.push_back({box.min - Vec2(kBesideThePieces), box.max + Vec2(kBesideThePieces)});
  };
  // The stick's ring stands where the thumb rests, seen or not.
  if (joystick && joystick->background) covered.push_back(Canvas::ScreenBounds(joystick->background->node()));
  add(rightButtonGroup ? &rightButtonGroup->node() : nullptr);
  add(laserButton.get());
  add(npcButton.get());
  add(energyText ? &energyText->node() : nullptr);
  add(timer ? &timer->node() : nullptr);
  add(bossGauge ? &bossGauge->node() : nullptr);
  // The notices and the floor's card, while they show; the card from the moment it begins to.
  add(floorInfoPanel ? &floorInfoPanel->node() : nullptr, true);
  // A notice with an item waiting keeps its place clear too, or it might wait for room for ever.
  if (getInstantItemPanel) add(&getInstantItemPanel->node(), getInstantItemPanel->busy());
  if (AchievementToast::Instance)
    add(&AchievementToast::Instance->node(), AchievementToast::Instance->busy());
  if (Node* hud = canvasGroup ? &canvasGroup->node() : nullptr) {
    add(hud->Find("TitleShade"));
    add(hud->Find("PauseButton"));
  }
  return covered;
}

// The view follows Van, but what he must see, the enemy he aims at, a boss and what it fights with, the box
// or the gate he walks to, would often stand under a thumb or a bar, or beyond the edge. Of the views a
// little off Van, within the map, the one that shows him whole and clear, that thing as clear as it can be
// and as little as it can of the dark beyond the room's walls, is taken; the camera glides there.
void Scene_Game::KeepTheFocusInView() {
  const bool free = followCamera->target == &player->node() && followCamera->followX &&
                    followCamera->followY && followCamera->orthographicSize == kNormalZoom &&
                    mainCamera->orthographicSize > 0;
  if (!free) {
    if (std::exchange(_framing, false)) followCamera->SetOffset(Vec2(0));
    return;
  }
  _framing = true;

  // What he aims at, and a boss even while he aims at something else.
  std::vector<Bounds> focus;
  const auto consider = [&](const Node* node) {
    if (!node) return;
    if (const std::optional<Bounds> area = SeenAreaOf(*node)) focus.push_back(*area);
  };
  const GameUnit* aimed = player->target.get();
  if (aimed && aimed->live && !aimed->hide) {
    consider(&aimed->node());
  } else if (const EnemyUnit* next = NearestEnemyInReach()) {
    // Nothing on the screen to aim at: the view goes after the nearest enemy it can bring in.
    consider(&next->node());
  }
  // A boss, and once it has fallen its wreck, for as long as it lies there; and what a boss fights with,
  // that the player must dodge or shoot: the rings that warn where it strikes, the amplifiers it draws on.
  bool fighting = false, bossRoom = false;
  std::vector<const Node*> parts;
  for (const Handle<EnemyUnit>& enemy : enemies) {
    if (!enemy || !enemy->resUnit || !enemy->resUnit->boss || enemy->hide) continue;
    bossRoom = true;
    if (enemy.get() != aimed) consider(&enemy->node());
    if (!enemy->live) continue;
    fighting = true;
    if (const auto* boss = dynamic_cast<const BossAI*>(enemy->ai.get()))
      std::ranges::copy(boss->WhatItFightsWith(), std::back_inserter(parts));
  }
  if (fighting) {
    for (const Handle<Node>& warning : _warningAreas) {
      if (warning) parts.push_back(warning.get());
    }
    const Vec2 van = player->pos();
    const auto distance = [&](const Node* part) { return glm::length(Vec2(part->worldPosition()) - van); };
    std::ranges::sort(parts, {}, distance);
    // Of those, what stands so far from Van that no view holds both is left out: reaching for it would
    // only spoil the view of the boss.
    const Vec2 reach = ViewReach();
    std::erase_if(parts, [&](const Node* part) {
      const Vec2 away = glm::abs(Vec2(part->worldPosition()) - van);
      return away.x > reach.x || away.y > reach.y;
    });
    std::size_t kept = 0;
    for (const Node* part : parts) {
      const std::size_t before = focus.size();
      consider(part);
      if (focus.size() > before && ++kept == kMostParts) break;
    }
  }
  if (GetLiveEnemyCount() == 0) {
    // Once the room is clear: the nearest box or person still to visit, or else the nearest open gate.
    const Node* nearest = nullptr;
    float best = kWalkingReach;
    for (const Handle<NPCUnit>& npc : npcs) {
      if (!npc || !npc->interactionActive || npc->visited) continue;
      if (const float away = glm::length(Vec2(npc->pos() - player->pos())); away < best)
        best = away, nearest = &npc->node();
    }
    const auto gates = [&](const Warp* gate) {
      if (!gate || !gate->isOn() || !gate->warpOn || !gate->warpOn->activeInHierarchy()) return;
      const float away = glm::length(Vec2(gate->node().worldPosition()) - Vec2(player->pos()));
      if (away < best) best = away, nearest = gate->warpOn.get();
    };
    if (!nearest) {
      for (const Handle<Warp>& gate : warps) gates(gate.get());
      if (stage) {
        for (const Handle<Warp>& gate : stage->customWarps()) gates(gate.get());
      }
    }
    consider(nearest);
  }

  std::optional<Bounds> van = DrawnAreaOf(player->node());
  if (!van) return;
  // And the bar over his head.
  van->max.y += kBarOverVan;
  // Yorx hovers beside him, and is kept clear of the interface as well, though not inside Van's room.
  const std::optional<Bounds> yorx =
      drone && drone->node().activeInHierarchy() ? DrawnAreaOf(drone->node()) : std::nullopt;
  const Vec2 screen = Screen::size();
  const float unitsPerPoint = 2 * mainCamera->orthographicSize / screen.y;
  const Vec2 half = screen / 2.f * unitsPerPoint;
  // The camera glides, and trails a walking Van: a view is judged from where it stands now, moved by the
  // change of shift, rather than from where it would settle.
  const Vec2 settled = Vec2(mainCamera->node().worldPosition()) - followCamera->offset;
  const std::vector<Bounds> pieces = CoveredScreen();
  const Bounds whole{Vec2(0), screen};
  const Bounds room = currentMap ? currentMap->roomArea() : Bounds{settled - half, settled + half};
  // Where the camera heads before any shift, within its bounds.
  const Vec2 goal = followCamera->GetGoalPosition() - followCamera->offset;
  // Near the map's edge the view stops short, and Van may stand further out than the middle.
  const Bounds settledVan{(van->min - settled) / unitsPerPoint + screen / 2.f,
                          (van->max - settled) / unitsPerPoint + screen / 2.f};
  const Bounds middle = Bounds::Around(screen / 2.f, screen * (fighting ? kVanRoomInAFight : kVanRoom));
  const Bounds vanRoom{glm::min(middle.min, settledVan.min), glm::max(middle.max, settledVan.max)};

  const auto cost = [&](Vec2 shift) {
    const Vec2 middle = settled + shift;
    const auto onScreen = [&](const Bounds& area) {
      return Bounds{(area.min - middle) / unitsPerPoint + screen / 2.f,
                    (area.max - middle) / unitsPerPoint + screen / 2.f};
    };
    const Bounds vanShown = onScreen(*van);
    float total =
        kVanOutside * OutsideShare(vanShown, vanRoom) + kVanCovered * CoveredShare(vanShown, pieces);
    if (yorx) total += kFocusCovered * CoveredShare(onScreen(*yorx), pieces);
    for (const Bounds& area : focus) {
      const Bounds shown = onScreen(area);
      total += kFocusOutside * OutsideShare(shown, whole) + kFocusCovered * CoveredShare(shown, pieces);
    }
    // In a boss's room the view leans away from the dark; elsewhere it stays with Van as it always has.
    if (bossRoom) total += kDarkShown * DarkShown(middle, half, room);
    return total + glm::length(shift) + kSteadiness * glm::length(shift - followCamera->offset);
  };
  // In a boss's room, the shifts that keep the view within the map, as the camera's bounds would keep
  // Van's: every step of the range, and its far ends, where the view shows the room right up to the edge.
  const Vec2 most = fighting ? kMostShiftInAFight : kMostShift;
  // Elsewhere the view may still go past them, as far as it must to bring a target in from under the
  // controls.
  const auto [leftmost, rightmost] = ShiftWithin(
      bossRoom && followCamera->boundX, goal.x, followCamera->minBounds.x, followCamera->maxBounds.x, most.x);
  const auto [lowest, highest] = ShiftWithin(bossRoom && followCamera->boundY, goal.y,
                                             followCamera->minBounds.y, followCamera->maxBounds.y, most.y);
  const auto steps = [](float from, float to) {
    std::vector<float> at;
    for (float value = from; value < to; value += kShiftStep) at.push_back(value);
    at.push_back(to);
    return at;
  };
  const std::vector<float> across = steps(leftmost, rightmost), upDown = steps(lowest, highest);
  Vec2 best(std::clamp(followCamera->offset.x, leftmost, rightmost),
            std::clamp(followCamera->offset.y, lowest, highest));
  float cheapest = cost(best);
  for (const float x : across) {
    for (const float y : upDown) {
      if (const float price = cost({x, y}); price < cheapest) cheapest = price, best = {x, y};
    }
  }
  followCamera->SetOffset(best);
}

}  // namespace df
