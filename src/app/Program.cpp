#include "app/Program.h"

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "app/registry/Components.h"
#include "core/DeepLinks.h"
#include "engine/Engine.h"
#include "engine/prefs/FolderLock.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawing.h"
#include "engine/scene/Scene.h"
#include "engine/window/FramePacer.h"
#include "engine/window/Window.h"

namespace df {
namespace {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::duration<double>;

/// An atlas page is decoded into buffers of tens of megabytes. Left to itself, the allocator soon keeps
/// blocks that large in its heap, and the freed ones stay in memory for good; from this size on they are
/// mapped on their own and handed back when freed.
constexpr int kSmallestMappedBlock = 1 << 20;

/// How long a second copy of the game shows that the first is running before it leaves.
constexpr Duration kAlreadyRunningNotice{4};

void PlayUntilClosed(Engine& engine, Window& window, std::optional<Duration> longest = std::nullopt) {
  FramePacer pacer;
  DrawList picture;
  const auto start = Clock::now();
  for (auto last = start; window.ReadEvents() && (!longest || last - start < *longest);) {
    const auto now = Clock::now();
    const int frames = pacer.FramesDue(Duration(now - std::exchange(last, now)).count());
    if (frames == 0) {
      std::this_thread::sleep_for(Duration(pacer.secondsUntilNext()));
      continue;
    }
    for (int i = 0; i < frames; ++i) Guarded("frame", [&] { engine.Step(); });
    Guarded("drawing", [&] {
      DrawScene(picture);
      window.Show(picture);
    });
  }
}

void Load(Engine& engine, const std::string& scene) {
  Scene::Get().Load(scene);
  engine.Settle();
  if (Scene::Get().name() != scene) throw Error("cannot start without the scene \"{}\"", scene);
}

}  // namespace

int Program::Run() const {
  mallopt(M_MMAP_THRESHOLD, kSmallestMappedBlock);
  const bool ran = Guarded(title, [this] {
    Window window(Window::Kind::Desktop, title);
    const std::filesystem::path folder = Engine::DefaultDataFolder();
    const bool ownsDataFolder = !sceneWhenAlreadyRunning.empty();
    // Taken before anything reads or changes the folder, and made before the Engine so as to end after it,
    // since the Engine's end writes the last save.
    std::optional<FolderLock> lock;
    if (ownsDataFolder) lock.emplace(folder);
    const bool playsHere = !lock || (!lock->heldElsewhere() && !lock->unusable());
    Engine engine({.dataFolder = folder, .writesPrefs = ownsDataFolder && playsHere});
    RegisterComponents();
    if (!window.ReadEvents()) return;

    if (!playsHere) {
      Log::Warning("{} {} {}, so this copy leaves", title,
                   lock->heldElsewhere() ? "is already running on" : "cannot keep other copies off",
                   folder.string());
      Load(engine, lock->heldElsewhere() ? sceneWhenAlreadyRunning : sceneWhenFolderUnusable);
      return PlayUntilClosed(engine, window, kAlreadyRunningNotice);
    }
    if (!deepLink.empty()) DeliverDeepLink(deepLink);
    Load(engine, firstScene);
    PlayUntilClosed(engine, window);
  });
  return ran ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace df
