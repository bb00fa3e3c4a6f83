#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace df {

/// A folder that is made empty and removed again.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

/// Runs the real game headless, from a seed, with a data folder of its own.
///
/// An error that is logged and that the test never takes with TakeErrors fails the test. Set the environment
/// variable DEEPFLOOR_TEST_LOG to see the whole log. `Audio::history()` lists the sounds played.
class Harness {
 public:
  explicit Harness(std::uint64_t seed = 1);
  ~Harness();

  /// Ends the Engine and starts a new one on the same data folder, as quitting and launching again would.
  void Restart();
  const std::filesystem::path& dataFolder() const { return _dataFolder.path(); }

  /// Adds or replaces a content file. Do so before anything reads that file or lists its folder.
  void AddFile(std::string path, std::string text);
  void LoadScene(std::string name);
  /// Puts one <Node> element into the scene. Faulty markup throws.
  Node& Spawn(std::string_view markup, Node* parent = nullptr);
  /// A node anywhere in the scene, by the rule of Node::Find. Throws when there is none.
  Node& Find(std::string_view path) const;
  template <class T>
  T& Find(std::string_view path) const {
    return Find(path).Require<T>();
  }

  void Step(int frames = 1);
  /// Steps for that many seconds of real time.
  void Run(float seconds);
  /// Steps until `done` holds; false when `seconds` pass first.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& done, float seconds = 10);

  /// Every line logged so far, errors included.
  std::vector<std::string> log() const;
  bool Logged(std::string_view fragment) const;
  /// The errors logged since the last call.
  std::vector<std::string> TakeErrors();

 private:
  void StartEngine();
  void Record(Log::Level level, std::string_view line);

  TemporaryFolder _dataFolder;
  std::uint64_t _seed;
  mutable std::mutex _logMutex;
  std::vector<std::string> _log;
  std::vector<std::string> _errors;
  std::optional<Engine> _engine;
};

}  // namespace df
