/*
 * Picks the bot's next place to walk to from the live scene. Next gathers the candidates afresh at
 * each call: the nearest chore wins, then an open gate that leads onwards, then the nearest story
 * trigger. What it remembers between calls is the progress last seen and the places passed to
 * MarkDone, which Nearest filters out.
 */
#include "playthrough/Errands.h"

#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "battle/Warp.h"
#include "data/tables/ResourceUnit.h"
#include "engine/physics/Collider.h"
#include "units/NPCUnit.h"
#include "units/pickups/DroppedItem.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

bool IsWorthAVisit(const NPCUnit* npc) {
  if (!npc || !npc->node().active() || npc->visited) return false;
  const ResourceUnit& row = *npc->resUnit;
  // A unit whose row has an interaction counts only while that is active; for the others, enough
  // progress will do.
  return Scene_Game::Instance->progress >= row.progressCondition &&
         (!row.interaction || npc->interactionActive);
}

/// Of the open gates that lead onwards, the one that leads furthest.
std::optional<Errand> WayOn() {
  const int here = Scene_Game::Instance->stage->id;
  const auto destination = [here](const Warp* gate) {
    // A gate without a target ranks as the next stage: on stage 12 it counts as 13, behind one
    // that targets 15.
    return gate->hasTarget ? gate->targetStage : here + 1;
  };
  const auto gates = Errands::OpenGates();
  const auto best = std::ranges::max_element(gates, {}, destination);
  // Gates that lead back or to this same stage are refused, even when no others are open.
  if (best == gates.end() || destination(*best) <= here) return std::nullopt;
  return Errand{.place = &(*best)->node(), .exit = *best};
}

}  // namespace

std::vector<const Warp*> Errands::OpenGates() {
  std::vector<const Warp*> open;
  for (const Warp* gate : Scene_Game::Instance->gameTransform->GetAllInChildren<Warp>()) {
    if (gate->warpOn->active()) open.push_back(gate);
  }
  return open;
}

std::optional<Errand> Errands::Next() {
  // The exchange stores the new progress while comparing, so one change clears the set once.
  if (const int progress = Scene_Game::Instance->progress; std::exchange(_progress, progress) != progress)
    _done.clear();
  if (const auto chore = Nearest(Chores())) return chore;
  // Gates are not checked against the finished places, so marking one done does not stop it from
  // being offered again.
  if (const auto exit = WayOn()) return exit;
  return Nearest(StoryTriggers());
}

void Errands::MarkDone(const Node& place) {
  _done.insert(place.objectId());
}

std::vector<Errand> Errands::Chores() const {
  const Scene_Game& hub = *Scene_Game::Instance;
  std::vector<Errand> chores;
  for (const DroppedItem* item : hub.gameTransform->GetAllInChildren<DroppedItem>()) {
    if (item->type == DroppedItem::Type::Item && !item->isEaten()) chores.push_back({&item->node()});
  }
  for (const NPCUnit* npc : hub.npcs) {
    if (IsWorthAVisit(npc)) chores.push_back({&npc->node(), npc});
  }
  return chores;
}

bool Errands::Wants(const NPCUnit& npc) const {
  return IsWorthAVisit(&npc) && (!_done.contains(npc.node().objectId()) || npc.interactionActive);
}

std::vector<Errand> Errands::StoryTriggers() const {
  std::vector<Errand> triggers;
  for (const Collider* area : Scene_Game::Instance->currentMap->node().GetAllInChildren<Collider>()) {
    if (area->node().name.starts_with("Trigger:")) triggers.push_back({&area->node()});
  }
  return triggers;
}

std::optional<Errand> Errands::Nearest(std::vector<Errand> errands) const {
  // A box holds the gates shut, so it is not done until it is open.
  std::erase_if(errands, [this](const Errand& errand) {
    return _done.contains(errand.place->objectId()) && !(errand.npc && errand.npc->interactionActive);
  });
  // std::ranges::min needs at least one element. The distance it compares is a straight line, not
  // the length of the walk.
  if (errands.empty()) return std::nullopt;
  const Vec2 feet = Scene_Game::Instance->player->pos();
  return std::ranges::min(errands, {}, [feet](const Errand& errand) {
    return glm::distance(Vec2(errand.place->worldPosition()), feet);
  });
}

}  // namespace df
