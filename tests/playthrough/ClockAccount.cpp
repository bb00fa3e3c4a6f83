/*
 * Splits the fall of the countdown among the bot's pursuits, with one record for each visit to a
 * map. Before takes a snapshot and After charges the difference to the latest visit, so the two
 * must bracket a decision in that order. Least and Report only read the records.
 */
#include "playthrough/ClockAccount.h"

#include <fmt/format.h>

#include <numeric>

#include "battle/Scene_Game.h"
#include "battle/Stage.h"

namespace df {

void ClockAccount::Before(const Scene_Game& hub) {
  _stage = hub.stage ? hub.stage->id : -1;
  _countdown = hub.lifeTimer;
}

void ClockAccount::After(const Scene_Game& hub, Pursuit pursuit) {
  // A decision that ends on another stage is left out, since its snapshot was taken on the old
  // one.
  if (!hub.stage || hub.stage->id != _stage) return;
  if (const ObjectId map = hub.stage->map.id(); std::exchange(_map, map) != map || _visits.empty())
    _visits.push_back({.stage = _stage, .entered = _countdown, .least = _countdown});
  Visit& visit = _visits.back();
  visit.least = std::min(visit.least, hub.lifeTimer);
  visit.last = hub.lifeTimer;
  // A countdown that rises is no drain: from 50 to 49.5 adds 0.5, from 50 to 60 adds nothing.
  if (const float drained = _countdown - hub.lifeTimer; drained > 0)
    visit.drained.at(static_cast<std::size_t>(pursuit)) += drained;
}

float ClockAccount::Least() const {
  float least = Scene_Game::kFullTime;
  for (const Visit& visit : _visits) least = std::min(least, visit.least);
  return least;
}

std::string ClockAccount::Report() const {
  std::string report;
  for (const Visit& visit : _visits) {
    const float drained = std::accumulate(visit.drained.begin(), visit.drained.end(), 0.0f);
    report += fmt::format("clock {:3}: entered {:5.1f} drained {:5.1f} least {:5.1f} left {:5.1f} |",
                          visit.stage, visit.entered, drained, visit.least, visit.last);
    for (std::size_t i = 0; i < visit.drained.size(); ++i)
      report += fmt::format(" {} {:.1f}", NameOf(static_cast<Pursuit>(i)), visit.drained[i]);
    report += '\n';
  }
  return report;
}

}  // namespace df
