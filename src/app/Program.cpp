#include "app/Program.h"

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/registry/Components.h"
#include "core/DeepLinks.h"
#include "engine/Engine.h"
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

void PlayUntilClosed(Engine& engine, Window& window) {
  FramePacer pacer;
  DrawList picture;
  for (auto last = Clock::now(); window.ReadEvents();) {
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

}  // namespace

int Program::Run() const {
  mallopt(M_MMAP_THRESHOLD, kSmallestMappedBlock);
  const bool ran = Guarded(title, [this] {
    Window window(Window::Kind::Desktop, title);
    Engine engine({.dataFolder = Engine::DefaultDataFolder()});
    RegisterComponents();
    if (!window.ReadEvents()) return;

    if (!deepLink.empty()) DeliverDeepLink(deepLink);
    Scene::Get().Load(firstScene);
    engine.Settle();
    if (Scene::Get().name() != firstScene) throw Error("cannot start without the scene \"{}\"", firstScene);
    PlayUntilClosed(engine, window);
  });
  return ran ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace df
