#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/window/Picture.h"

namespace df {

class Window;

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
  std::uint64_t seed() const { return _seed; }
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
  /// Called after every frame that Step takes, with the seconds that it took.
  void WatchFrames(std::function<void(double)> watch) { _frameWatch = std::move(watch); }
  /// Steps for that many seconds of real time.
  void Run(float seconds);
  /// Steps until `done` holds; false when `seconds` pass first.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& done, float seconds = 10);

  // Points are screen points: pixels of the view from its lower left corner. These take effect in the next
  // Step.
  void Hold(Key key);
  void Release(Key key);
  void MoveMouse(Vec2 point);
  /// Puts a finger down, or moves it.
  void Touch(int finger, Vec2 point);
  void Lift(int finger, Vec2 point);

  // These are whole gestures, and step the frames that they take.
  void Press(Key key);
  void Click(Vec2 point);
  void Drag(Vec2 from, Vec2 to, int frames = 10);
  void TurnWheel(float notches);
  void Type(std::string text);
  /// Shows an input method's unfinished syllable.
  void Compose(std::string text);

  /// The screen point in the middle of an interface element.
  Vec2 CenterOf(const Node& element) const;
  /// Clicks in the middle of an element, so whatever covers it takes the click. Throws when it is not
  /// showing.
  void Click(const Node& element);
  /// Takes the first element of that path that is showing.
  void Click(const char* path) { Click(FindShowing(path)); }
  void Click(const std::string& path) { Click(FindShowing(path)); }
  /// Drags from the middle of an element; `distance` is in interface units.
  void Drag(const Node& element, Vec2 distance, int frames = 10);
  void Drag(const char* path, Vec2 distance, int frames = 10) { Drag(FindShowing(path), distance, frames); }
  /// Like Find, but passes over inactive nodes.
  Node& FindShowing(std::string_view path) const;
  /// The same, or null.
  Node* FindShowingIfAny(std::string_view path) const;

  void SetWindowSize(Vec2 pixels);
  /// Draws the view as it stands, without a display.
  Picture Capture();
  void Screenshot(const std::filesystem::path& file) { Capture().SavePng(file); }
  int CountDrawCalls();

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
  std::shared_ptr<Window> _window;
  std::optional<Engine> _engine;
  std::function<void(double)> _frameWatch;
};

}  // namespace df
