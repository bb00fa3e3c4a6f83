#pragma once

#include <optional>
#include <set>
#include <vector>

#include "engine/base/Object.h"

namespace df {

class Node;
class NPCUnit;
class Warp;

/// Something on the stage that is worth walking to.
struct Errand {
  const Node* place;
  /// Set when it is someone to talk to or a box to open.
  const NPCUnit* npc = nullptr;
  /// Set when it is the way out.
  const Warp* exit = nullptr;
};

/// Decides what the bot does while there is nothing to fight: pickups, boxes and people first, then the way
/// on.
class Errands {
 public:
  std::optional<Errand> Next();
  /// Crosses a place off until the story moves on.
  void MarkDone(const Node& place);
  /// Whether that box or person is still to be visited.
  bool Wants(const NPCUnit& npc) const;

  static std::vector<const Warp*> OpenGates();

 private:
  std::vector<Errand> Chores() const;
  std::vector<Errand> StoryTriggers() const;
  std::optional<Errand> Nearest(std::vector<Errand> errands) const;

  std::set<ObjectId> _done;
  int _progress = 0;
};

}  // namespace df
