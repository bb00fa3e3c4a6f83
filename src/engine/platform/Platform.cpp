#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cctype>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Service.h"

namespace df::Platform {
namespace {

constexpr float kPulseStrength = 0.5f;
constexpr Uint32 kPulseMilliseconds = 30;

/// The machine's first force-feedback device, if it has one that can rumble.
class Vibrator {
 public:
  Vibrator() {
    if (_initialized && SDL_NumHaptics() > 0) _device = SDL_HapticOpen(0);
    _canRumble = _device && SDL_HapticRumbleInit(_device) == 0;
  }
  Vibrator(const Vibrator&) = delete;
  Vibrator& operator=(const Vibrator&) = delete;

  ~Vibrator() {
    if (_device) SDL_HapticClose(_device);
    if (_initialized) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }

  void Pulse() {
    if (_canRumble) SDL_HapticRumblePlay(_device, kPulseStrength, kPulseMilliseconds);
  }

 private:
  bool _initialized = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
  SDL_Haptic* _device = nullptr;
  bool _canRumble = false;
};

/// The system's opener would take anything else for one of its options or for a local file.
bool HasScheme(const std::string& url) {
  return url.find("://") != std::string::npos && std::isalpha(static_cast<unsigned char>(url.front()));
}

}  // namespace

void Vibrate() {
  if (Engine::options().headless) {
    ++history().vibrations;
  } else {
    Service<Vibrator>().Pulse();
  }
}

void OpenLink(const std::string& url) {
  if (!HasScheme(url)) {
    Log::Error("\"{}\" is not a link", url);
  } else if (Engine::options().headless) {
    history().links.push_back(url);
  } else if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Nothing here opens {}: {}", url, SDL_GetError());
  }
}

History& history() {
  return Service<History>();
}

}  // namespace df::Platform
