#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace df {

struct EngineOptions {
  /// Where preferences and other stores are kept. Starting the Engine makes it, after moving aside a file
  /// that stands in its place.
  std::filesystem::path dataFolder;
  /// Makes every random draw repeatable.
  std::optional<std::uint64_t> seed;
  /// No window, sound device, vibration or opened links.
  bool headless = false;
  /// False for a program that runs beside the game, such as the ranking tool: it reads the game's
  /// preferences and never writes them, since the game may be writing them at the same time.
  bool writesPrefs = true;
};

/// The running game: it steps the frames, and the scene and every Service end with it. One exists at a time.
class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Those of the running Engine; an Error when there is none.
  static const EngineOptions& options();
  /// "$XDG_DATA_HOME/deepfloor", or its usual place under the home folder.
  static std::filesystem::path DefaultDataFolder();

  /// Advances the game by one frame, without drawing it.
  void Step();
  /// Carries out the destructions and the scene load that have been asked for, as the end of a frame does.
  void Settle();

 private:
  EngineOptions _options;
};

}  // namespace df
