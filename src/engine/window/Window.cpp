/*
 * Opens the window with its renderer and carries each picture to the display. ReadEvents gives
 * Screen the window's size in pixels and then lets the EventReader handle what is queued. Show has
 * the Painter draw the list onto a texture and copies that into the cleared window, while Paint
 * stops at the texture. Parts holds all of this in the order in which it has to be built.
 */
#include "engine/window/Window.h"

#include "engine/render/Screen.h"
#include "engine/window/EventReader.h"
#include "engine/window/Painter.h"

namespace df {
namespace {

constexpr glm::ivec2 kSmallestWindow{480, 270};
/// A new window is as large as the reference size on a display of this height, and in proportion on larger
/// ones.
constexpr float kUsualDisplayHeight = 1080;
constexpr float kLargestShareOfDisplay = 0.92f;

/// Keeps SDL's video running.
struct Video {
  explicit Video(Window::Kind kind) {
    if (kind != Window::Kind::Desktop) {
      const char* driver = kind == Window::Kind::Offscreen ? "offscreen" : "dummy";
      // Override priority beats a driver named in the environment, which a plain SDL_SetHint would
      // yield to. It has to be set before SDL_InitSubSystem, which picks the driver.
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
      SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error("cannot use the display: {}", SDL_GetError());
  }
  Video(const Video&) = delete;
  ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

glm::ivec2 FirstSize() {
  SDL_Rect display;
  if (SDL_GetDisplayUsableBounds(0, &display) != 0) return Screen::kReferenceSize;
  const Vec2 fit = Vec2(display.w, display.h) * kLargestShareOfDisplay / Screen::kReferenceSize;
  // A usable height of 1620 wants 1620 / 1080 = 1.5 times the reference size, and one of 720 wants
  // 0.67, raised to 1. The fit still has the last word, so on a small display the window may come
  // out below the reference size.
  const float wanted = std::max(1.f, display.h / kUsualDisplayHeight);
  return glm::round(Screen::kReferenceSize * std::min({wanted, fit.x, fit.y}));
}

SdlPtr<SDL_Window> OpenWindow(const std::string& title) {
  const glm::ivec2 size = FirstSize();
  return Checked(
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
      "open a window");
}

}  // namespace

struct Window::Parts {
  Parts(Kind kind, const std::string& title)
      : video(kind),
        window(OpenWindow(title)),
        renderer(Checked(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_TARGETTEXTURE), "start drawing")) {
  }

  // Each member needs those above it, and destruction runs in reverse: the painter's textures go
  // before the renderer, the renderer before the window, and SDL's video quits last.
  Video video;
  SdlPtr<SDL_Window> window;
  SdlPtr<SDL_Renderer> renderer;
  Painter painter{renderer.get()};
  EventReader events{window.get()};
};

Window::Window(Kind kind, const std::string& title) : _parts(std::make_unique<Parts>(kind, title)) {
  // The other kinds keep the hidden window that OpenWindow made.
  if (kind != Kind::Desktop) return;
  // Left to itself, SDL settles for a window that nobody can see.
  if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) {
    throw Error("there is no display to show the game on");
  }
  SDL_RenderSetVSync(renderer(), 1);
  SDL_SetWindowMinimumSize(_parts->window.get(), kSmallestWindow.x, kSmallestWindow.y);
  SDL_ShowWindow(_parts->window.get());
}

Window::~Window() = default;

bool Window::ReadEvents() {
  // Pumping first lets SDL take in a pending resize, so the size read below is current.
  SDL_PumpEvents();
  glm::ivec2 pixels;
  SDL_GetWindowSizeInPixels(_parts->window.get(), &pixels.x, &pixels.y);
  Screen::SetWindowSize(pixels);
  return _parts->events.ReadAll();
}

void Window::Paint(const DrawList& list) {
  _parts->painter.Paint(list);
}

void Window::Show(const DrawList& list) {
  SDL_Texture* view = _parts->painter.Paint(list);
  // Paint leaves its own texture as the target, so without this the clear would wipe the view.
  SDL_SetRenderTarget(renderer(), nullptr);
  SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 255);
  SDL_RenderClear(renderer());
  // The view is copied unscaled at the margin; what it leaves uncovered stays black and forms the
  // bars.
  const glm::ivec2 corner = Screen::margin(), size = list.viewSize();
  const SDL_Rect place{corner.x, corner.y, size.x, size.y};
  SDL_RenderCopy(renderer(), view, nullptr, &place);
  SDL_RenderPresent(renderer());
}

Picture Window::ReadBack() {
  return _parts->painter.ReadBack();
}

SDL_Renderer* Window::renderer() const {
  return _parts->renderer.get();
}

}  // namespace df
