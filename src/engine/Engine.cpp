/*
 * Starts and ends the game and fixes the order of work within a frame. The constructor registers
 * the one running instance, through which the static options() finds its settings, and the
 * destructor takes it away again. Step() moves time and input first, then physics, updates,
 * animation and layout, and has Settle() finish the frame's changes to the scene before audio is
 * updated.
 */
#include "engine/Engine.h"

#include <cstdlib>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/StoreFiles.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/Director.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pointers.h"

namespace df {
namespace {

Engine* running = nullptr;

}  // namespace

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
  if (running) throw Error("an Engine is already running");
  ServiceList::DestroyAll();
  Random::Seed(_options.seed);
  // Once, here, so that the stores of the launch, opened on several threads, find it ready.
  if (!_options.dataFolder.empty()) StoreFiles::PrepareFolder(_options.dataFolder);
  // Set last, so a constructor that throws leaves no engine registered.
  running = this;
}

Engine::~Engine() {
  // The scene is emptied while the services still exist and `running` is still set, so components
  // can use both as they go.
  Scene::Get().Clear();
  ServiceList::DestroyAll();
  running = nullptr;
}

const EngineOptions& Engine::options() {
  if (!running) throw Error("no Engine is running");
  return running->_options;
}

std::filesystem::path Engine::DefaultDataFolder() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::filesystem::path(value ? value : "");
  };
  const auto dataHome = variable("XDG_DATA_HOME");
  // A relative or unset XDG_DATA_HOME is passed over: with HOME=/home/a the result is
  // /home/a/.local/share/deepfloor.
  return (dataHome.is_absolute() ? dataHome : variable("HOME") / ".local/share") / "deepfloor";
}

void Engine::Step() {
  Time& time = Service<Time>();
  Scene& scene = Scene::Get();

  time.BeginFrame();
  Service<Input>().BeginFrame();
  Service<Pointers>().Update();
  scene.Run(ComponentType::kStart);
  while (time.NextPhysicsStep()) {
    scene.Run(ComponentType::kFixedUpdate);
    Physics::Step();
    Service<Input>().EndPhysicsStep();
  }
  scene.Run(ComponentType::kUpdate);
  Service<Routines>().Update();
  // Animation follows the updates, so a trigger set there counts in the same frame, and precedes
  // the late updates, which see the new pose.
  Animator::UpdateAll();
  Director::UpdateAll();
  Tweens::Update();
  scene.Run(ComponentType::kLateUpdate);
  Layout::Update();
  Settle();
  Audio::Update();
}

void Engine::Settle() {
  Scene::Get().EndFrame();
}

}  // namespace df
