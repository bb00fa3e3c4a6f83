/*
 * Runs one engine at a time on a temporary data folder and drives it frame by frame. The
 * constructor and Restart share StartEngine, so both launches get the same settings apart from the
 * seed. Log lines pass through Record from before the engine starts until after it has ended.
 * Errors that no test has taken by then become test failures in the destructor.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "app/registry/Components.h"
#include "core/Constants.h"
#include "engine/base/Content.h"
#include "engine/base/Time.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Templates.h"
#include "online/Environment.h"

namespace df {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "deepfloor-XXXXXX";
  // mkdtemp writes the final name over the six X's in place, so the string must be mutable.
  if (!mkdtemp(pattern.data())) throw Error("cannot make the folder {}", pattern);
  _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // With an error code remove_all reports failure instead of throwing, which in a destructor would
  // end the program.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

Harness::Harness(std::uint64_t seed) : _seed(seed) {
  // Tests never reach a hosted service that the developer has configured.
  for (const char* name : {Environment::kDatabaseUrl, Environment::kAnalyticsUrl}) unsetenv(name);
  // Comes before the engine starts, so that errors during its start are recorded too.
  Log::Redirect([this](Log::Level level, std::string_view line) { Record(level, line); });
  StartEngine();
}

Harness::~Harness() {
  // The engine ends while the log is still recorded, so errors from its shutdown count. The
  // redirect is dropped next, because its lambda holds `this`.
  _engine.reset();
  Log::Redirect(nullptr);
  constexpr std::size_t kMostShown = 10;
  _errors.resize(std::min(_errors.size(), kMostShown));
  for (const auto& error : _errors) ADD_FAILURE() << "Unexpected error: " << error;
}

void Harness::StartEngine() {
  _engine.emplace(EngineOptions{.dataFolder = dataFolder(), .seed = _seed, .headless = true});
  Constants::DEVELOPMENT_MODE = false;
  RegisterComponents();
}

void Harness::Restart() {
  _engine.reset();
  // Gives the next launch another seed, so that it does not repeat the random numbers of the last:
  // 1, then 2.
  ++_seed;
  StartEngine();
}

void Harness::AddFile(std::string path, std::string text) {
  Content::Overlay(std::move(path), std::move(text));
}

void Harness::LoadScene(std::string name) {
  Scene::Get().Load(std::move(name));
  _engine->Settle();
}

Node& Harness::Spawn(std::string_view markup, Node* parent) {
  // Each call overwrites the same scene file. Only the first element of the markup is
  // instantiated.
  AddFile("Scenes/Spawned.xml", fmt::format("<Scene>{}</Scene>", markup));
  return Instantiate(&Templates::BuildScene("Spawned")->child(0), parent);
}

Node& Harness::Find(std::string_view path) const {
  if (Node* found = Scene::Get().root().Find(path)) return *found;
  throw Error("the scene has no node \"{}\"", path);
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (!_frameWatch) {
      _engine->Step();
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    _engine->Step();
    _frameWatch(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void Harness::Run(float seconds) {
  Step(RoundToInt(seconds * Time::kFramesPerSecond));
}

bool Harness::RunUntil(const std::function<bool()>& done, float seconds) {
  // `done` is asked before the first step and again after the last, so a condition that already
  // holds takes no frame, and zero seconds still gives it one check.
  for (int left = RoundToInt(seconds * Time::kFramesPerSecond); !done(); --left) {
    if (left <= 0) return false;
    Step();
  }
  return true;
}

void Harness::Record(Log::Level level, std::string_view line) {
  static const bool echo = std::getenv("DEEPFLOOR_TEST_LOG");
  if (echo) fmt::print(stderr, "{}\n", line);
  // The lists are shared with whatever thread logs, so readers lock as well and get a copy.
  const std::scoped_lock lock(_logMutex);
  _log.emplace_back(line);
  if (level == Log::Level::Error) _errors.emplace_back(line);
}

std::vector<std::string> Harness::log() const {
  const std::scoped_lock lock(_logMutex);
  return _log;
}

bool Harness::Logged(std::string_view fragment) const {
  return std::ranges::any_of(log(),
                             [&](const std::string& line) { return line.find(fragment) != line.npos; });
}

std::vector<std::string> Harness::TakeErrors() {
  const std::scoped_lock lock(_logMutex);
  return std::exchange(_errors, {});
}

}  // namespace df
