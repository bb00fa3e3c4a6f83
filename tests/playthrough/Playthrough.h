#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace df {

struct PlaythroughOptions {
  std::uint64_t seed = 1;
  /// It stops on entering this stage or a later one; without one it plays to the ending and
  /// registers its time.
  std::optional<int> until;
  /// How many times the game is quit, each at a random moment, and launched again.
  int quits = 0;
  /// A folder for a picture of each stage, each death and the last moment.
  std::optional<std::filesystem::path> shots;
  /// Times every frame.
  bool timed = false;
  /// Counts the frames in which the player or its target is drawn under the controls or the bars.
  bool framing = false;
  /// Accounts for the countdown: what the bot was doing while it drained, stage by stage.
  bool clock = false;
  /// Plays as someone new to the game would, without hurry.
  bool stranger = false;
};

struct PlaythroughResult {
  bool arrived = false;
  bool ended = false;
  int stage = 0;
  int lastClearedStage = 0;
  std::int64_t frames = 0;
  int deaths = 0;
  int quits = 0;
  std::vector<std::string> errors;
  /// The ids of the items that it put on.
  std::vector<int> worn;
  /// In milliseconds, when timed: the frames that load a scene or a stage, and all others.
  std::vector<float> loadTimes, frameTimes;
  /// When counted, one line a floor.
  std::string framing;
  /// When accounted, one line a visit to a stage.
  std::string clock;
  /// The lowest that the countdown went, in seconds.
  float leastCountdown = 0;
};

/// Has the bot play from a new game until it arrives or gets no further. Each stage adds a line to `diary`.
PlaythroughResult PlayThrough(const PlaythroughOptions& options, std::ostream& diary);

}  // namespace df
