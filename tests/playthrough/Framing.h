#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace df {

class Scene_Game;

/// Counts how often the player, or the enemy it aims at, is hidden: drawn under the touch controls or the
/// bars, as the real camera shows them and where the real interface puts its pieces, or, for the enemy, out
/// of the view.
///
/// A unit lies under a piece, or out of the view, when the middle of its figure, where shots and numbers meet
/// it, does; the stricter count takes any part of its figure under a piece.
class Framing {
 public:
  enum Piece { kJoystick, kButtons, kTopBars, kBossGauge, kPieces };
  struct Tally {
    std::int64_t frames = 0, player = 0, target = 0, either = 0, touched = 0;
    /// Frames in which the target stands out of the view; counted in `target` as well.
    std::int64_t outside = 0;
    /// Frames in which either lies under that piece.
    std::array<std::int64_t, kPieces> under{};
  };

  /// Counts the scene as it stands for the frames since the last call; true when something lies under.
  bool Note(const Scene_Game& hub, std::int64_t frames);
  /// One line a floor, with the shares of the frames counted there, and the stages that spoil its share.
  std::string Report() const;

 private:
  std::map<int, Tally> _floors, _stages;
};

}  // namespace df
