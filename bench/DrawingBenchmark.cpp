// The same 840 sprites through the engine and through bare SDL. The engine may take 1.5 times as long.

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawing.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/window/Sdl.h"
#include "engine/window/Window.h"
#include "support/Harness.h"

namespace df {
namespace {

constexpr int kSpriteCount = 840;

// Members are built in this order and destroyed in reverse, so the harness exists before the
// window is made and outlives both it and the list.
struct Crowd {
  Harness game;
  Window window{Window::Kind::Offscreen};
  const Sprite* sprite = Sprites::Find("Shot_Nail");
  DrawList list;

  Crowd() {
    Scene::CreateNode("Camera").Add<Camera>();
    for (int i = 0; i < kSpriteCount; ++i) {
      Node& node = Scene::CreateNode("Shot");
      node.SetPosition(Vec3(Random::Range(-300.f, 300.f), Random::Range(-160.f, 160.f), Random::Value()));
      node.SetRotation(Random::Range(0.f, 360.f));
      node.Add<SpriteRenderer>().sprite = sprite;
    }
    // Fills the list once, which the bare SDL run relies on: it copies its vertices from there
    // before its loop.
    Draw();
  }

  void Draw() {
    DrawScene(list);
    window.Paint(list);
  }

  /// Reading a pixel makes the driver finish the picture.
  void Finish() const {
    const SDL_Rect corner{0, 0, 1, 1};
    Pixel pixel;
    SDL_RenderReadPixels(window.renderer(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
  }
};

void SpritesThroughEngine(benchmark::State& state) {
  Crowd crowd;
  for (auto _ : state) {
    crowd.Draw();
    crowd.Finish();
  }
}

void SpritesThroughBareSdl(benchmark::State& state) {
  Crowd crowd;
  SDL_Renderer* renderer = crowd.window.renderer();
  // Declared after the crowd, so the texture is destroyed before the window whose renderer made
  // it.
  const auto page =
      Checked(IMG_LoadTexture(renderer, Sprites::pages()[crowd.sprite->page].file.c_str()), "load a page");
  std::vector<SDL_Vertex> vertices;
  // Takes only the first batch. The indices below reach vertex 840 * 4 - 1 = 3359, so that batch
  // must hold the four points of each sprite; they all share one sprite here.
  for (const auto& [position, uv, color] : crowd.list.batches().front().points) {
    vertices.push_back({{position.x, position.y}, {color.r, color.g, color.b, color.a}, {uv.x, uv.y}});
  }
  std::vector<int> indices;
  // Two triangles for each quad, sharing a diagonal: quad 2 gives 8, 9, 10 and 8, 10, 11.
  for (int quad = 0; quad < kSpriteCount; ++quad) {
    for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(quad * 4 + corner);
  }

  // The geometry is ready by now, so the loop times submission alone, while the engine's loop also
  // rebuilds its list.
  for (auto _ : state) {
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, page.get(), vertices.data(), vertices.size(), indices.data(),
                       indices.size());
    crowd.Finish();
  }
}

BENCHMARK(SpritesThroughEngine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SpritesThroughBareSdl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace df
