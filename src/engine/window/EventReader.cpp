/*
 * Drains SDL's event queue once per ReadAll call and passes each event on to Input as a key,
 * pointer, touch or text event. Positions are first turned into window pixels and then into the
 * screen's coordinates. Before reading, it compares the text area Input asks for with the last one
 * seen and starts, moves or stops SDL's text entry to match.
 */
#include "engine/window/EventReader.h"

#include "engine/render/Screen.h"

namespace df {
namespace {

constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {
    {SDLK_LEFT, Key::LeftArrow},  {SDLK_RIGHT, Key::RightArrow},
    {SDLK_UP, Key::UpArrow},      {SDLK_DOWN, Key::DownArrow},
    {SDLK_SPACE, Key::Space},     {SDLK_TAB, Key::Tab},
    {SDLK_ESCAPE, Key::Escape},   {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return}, {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},   {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},         {SDLK_LSHIFT, Key::LeftShift},
};

Key KeyOf(SDL_Keycode code) {
  const auto after = [](Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); };
  // The offsets work only while Key lists its letters, and likewise its function keys, in the same
  // unbroken order as SDL: two steps after SDLK_a must be two after Key::A.
  if (code >= SDLK_a && code <= SDLK_z) return after(Key::A, code - SDLK_a);
  if (code >= SDLK_F1 && code <= SDLK_F12) return after(Key::F1, code - SDLK_F1);
  for (const auto& [known, key] : kNamedKeys) {
    if (known == code) return key;
  }
  return Key::None;
}

Key KeyOfButton(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return Key::MouseLeft;
  if (button == SDL_BUTTON_RIGHT) return Key::MouseRight;
  return button == SDL_BUTTON_MIDDLE ? Key::MouseMiddle : Key::None;
}

void SendKey(Key key, Uint8 state) {
  if (key != Key::None) Input::Send(InputEvent::KeyChange{key, state == SDL_PRESSED});
}

}  // namespace

EventReader::EventReader(SDL_Window* window) : _window(window) {
  // Text entry starts out on, and an input method would then swallow the game's keys.
  SDL_StopTextInput();
}

bool EventReader::ReadAll() {
  FollowTextArea();
  for (SDL_Event event; SDL_PollEvent(&event);) {
    // Events queued behind the quit stay unread.
    if (event.type == SDL_QUIT) return false;
    Read(event);
  }
  return true;
}

void EventReader::Read(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return SendKey(KeyOf(event.key.keysym.sym), event.key.state);
    case SDL_MOUSEMOTION:
      return MoveMouse(event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The press must find the mouse at its own position, even if no motion event came before it.
      MoveMouse(event.button.x, event.button.y);
      return SendKey(KeyOfButton(event.button.button), event.button.state);
    case SDL_MOUSEWHEEL:
      return Input::Send(InputEvent::Wheel{{event.wheel.preciseX, event.wheel.preciseY}});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return ReadFinger(event.tfinger);
    case SDL_TEXTINPUT:
      return Input::Send(InputEvent::Text{event.text.text});
    case SDL_TEXTEDITING:
      return Input::Send(InputEvent::Composition{event.edit.text});
  }
}

void EventReader::ReadFinger(const SDL_TouchFingerEvent& finger) {
  // A touch pad reports fingers too, but they are not on the screen.
  const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(finger.touchId);
  if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) return;

  auto place = std::find(_fingers.begin(), _fingers.end(), finger.fingerId);
  // A known finger keeps its place, and a new one takes the first gap before the list grows. If
  // fingers 0 and 1 are down and 0 lifts, the next finger becomes 0 while the other stays 1.
  if (place == _fingers.end()) place = std::find(_fingers.begin(), _fingers.end(), std::nullopt);
  if (place == _fingers.end()) place = _fingers.emplace(place);
  const bool down = finger.type != SDL_FINGERUP;
  *place = down ? std::optional(finger.fingerId) : std::nullopt;

  // SDL gives finger positions as fractions of the window, unlike the mouse's, so they need no
  // PixelsPerPoint.
  const Vec2 position = Screen::FromWindow(Vec2(finger.x, finger.y) * Screen::windowSize());
  Input::Send(InputEvent::Touch{static_cast<int>(place - _fingers.begin()), position, down});
}

void EventReader::MoveMouse(int x, int y) const {
  Input::Send(InputEvent::MouseMove{Screen::FromWindow(Vec2(x, y) * PixelsPerPoint())});
}

void EventReader::FollowTextArea() {
  // Leaves SDL alone while nothing changes, as this runs on every read.
  if (_textArea == Input::textArea()) return;
  _textArea = Input::textArea();
  if (!_textArea) return SDL_StopTextInput();

  // Input's area counts upwards and SDL's downwards: on a screen 600 high, an area whose top is at
  // 100 starts 500 from the top, plus the margin.
  const Vec2 topLeft = Screen::margin() + Vec2(_textArea->min.x, Screen::size().y - _textArea->max.y);
  const Vec2 corner = topLeft / PixelsPerPoint(), size = _textArea->size() / PixelsPerPoint();
  SDL_Rect rect{RoundToInt(corner.x), RoundToInt(corner.y), RoundToInt(size.x), RoundToInt(size.y)};
  SDL_SetTextInputRect(&rect);
  // When an active area only moves, the new rectangle is enough and entry is not restarted.
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

Vec2 EventReader::PixelsPerPoint() const {
  glm::ivec2 points, pixels;
  SDL_GetWindowSize(_window, &points.x, &points.y);
  SDL_GetWindowSizeInPixels(_window, &pixels.x, &pixels.y);
  // A window 800 points and 1600 pixels wide gives 2. The floor of 1 on both sides keeps the
  // result above zero, since FollowTextArea divides by it.
  return Vec2(glm::max(pixels, 1)) / Vec2(glm::max(points, 1));
}

}  // namespace df
