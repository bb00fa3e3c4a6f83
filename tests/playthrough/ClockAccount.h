#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "playthrough/Bot.h"

namespace df {

class Scene_Game;

/// Where the countdown went: for each visit to a stage, how much of it drained while the bot was about each
/// of its pursuits, and how much was left.
class ClockAccount {
 public:
  /// Before each decision.
  void Before(const Scene_Game& hub);
  /// After it, with what the bot was about meanwhile.
  void After(const Scene_Game& hub, Pursuit pursuit);
  /// One line a visit, in the order they were made.
  std::string Report() const;
  /// The lowest that the countdown went on any stage.
  float Least() const;

 private:
  struct Visit {
    int stage = 0;
    float entered = 0, least = 0, last = 0;
    std::array<float, static_cast<std::size_t>(Pursuit::kCount)> drained{};
  };

  std::vector<Visit> _visits;
  int _stage = -1;
  float _countdown = 0;
  ObjectId _map;
};

}  // namespace df
