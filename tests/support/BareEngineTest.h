#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "support/ScratchFolder.h"

namespace df {

/// A headless Engine with nothing of the game installed, which can be stopped and started again on the same
/// data folder. For tests of what happens to files between launches.
class BareEngineTest : public testing::Test {
 protected:
  BareEngineTest() {
    Log::Redirect([this](Log::Level level, std::string_view line) {
      if (level != Log::Level::Info) complaints.append(line).append("\n");
    });
    Relaunch();
  }
  ~BareEngineTest() override {
    Quit();
    Log::Redirect({});
  }

  void Quit() { engine.reset(); }
  void Relaunch() {
    Quit();
    complaints.clear();
    engine.emplace(EngineOptions{.dataFolder = folder.path(), .seed = ++_launches, .headless = true});
  }
  void Step(int frames = 1) {
    while (frames-- > 0) engine->Step();
  }

  ScratchFolder folder;
  std::optional<Engine> engine;
  /// The warnings and errors of this launch.
  std::string complaints;

 private:
  std::uint64_t _launches = 0;
};

}  // namespace df
