/*
 * Sends keys, mouse, touches and text into Input and checks what each frame sees of them. Events
 * are queued as they come and read when a frame runs, and several events of one key or pointer are
 * spread over successive frames so that none is lost. Harness::Hold and Release only queue,
 * whereas Compose and Type also run the frame. The last case goes through real SDL events and a
 * Window.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/window/Window.h"
#include "support/Harness.h"

namespace df {
namespace {

using Phase = Pointer::Phase;

struct SpaceCounter : Component {
  int inFrames = 0, inSteps = 0;

  // Counts frames that see the press, while FixedUpdate counts physics steps. Those may come
  // several to a frame or less than once a frame, depending on the time scale.
  void Update() override { inFrames += Input::Pressed(Key::Space); }
  void FixedUpdate() override { inSteps += Input::Pressed(Key::Space); }
};

TEST(InputTest, APressIsSeenByOneFrameAndOnePhysicsStepAtAnySpeed) {
  // At 0 no physics step runs, at 0.1 one comes only after several frames, and at 3 several fall
  // into one frame, of which only one may see the press.
  for (const float scale : {0.f, 0.1f, 1.f, 3.f}) {
    Harness game;
    const auto& counter = Scene::CreateNode("Counter").Add<SpaceCounter>();
    Time::SetScale(scale);
    game.Press(Key::Space);
    game.Step(20);
    // Back at normal speed, a press made while time stood still must not reach a late physics
    // step.
    Time::SetScale(1);
    game.Step(2);
    EXPECT_EQ(counter.inFrames, 1) << scale;
    EXPECT_EQ(counter.inSteps, scale > 0 ? 1 : 0) << scale;
  }
}

TEST(InputTest, AClickShorterThanAFrameIsNotLost) {
  Harness game;
  game.MoveMouse({10, 20});
  game.Hold(Key::MouseLeft);
  game.MoveMouse({15, 20});
  game.Release(Key::MouseLeft);

  // All four events are waiting. The frame stops at the press, so the pointer begins where the
  // button went down, and the move and the release are left for the next.
  game.Step();
  EXPECT_TRUE(Input::Held(Key::MouseLeft) && Input::PrimaryPressed());
  ASSERT_EQ(Input::pointers().size(), 1u);
  EXPECT_EQ(Input::pointers()[0].phase, Phase::Began);
  EXPECT_EQ(Input::pointers()[0].position, Vec2(10, 20));

  game.Step();
  EXPECT_TRUE(Input::Released(Key::MouseLeft));
  ASSERT_EQ(Input::pointers().size(), 1u);
  EXPECT_EQ(Input::pointers()[0].phase, Phase::Ended);
  EXPECT_EQ(Input::pointers()[0].delta, Vec2(5, 0));

  game.Step();
  EXPECT_TRUE(Input::pointers().empty());
}

TEST(InputTest, FingersAreFollowedSeparately) {
  Harness game;
  game.Touch(4, {100, 100});
  game.Step();
  // A touch with a known id is a move; a new id is a new finger.
  game.Touch(4, {110, 100});
  game.Touch(7, {900, 100});
  game.Step();
  ASSERT_EQ(Input::pointers().size(), 2u);
  EXPECT_EQ(Input::pointers()[0].delta, Vec2(10, 0));
  EXPECT_EQ(Input::pointers()[1].phase, Phase::Began);
  EXPECT_TRUE(Input::PointerPressed());
  // PointerPressed counts any finger that lands, PrimaryPressed only the first one.
  EXPECT_FALSE(Input::PrimaryPressed());

  game.Lift(4, {110, 100});
  // One frame shows the finger as ended, the next has dropped it.
  game.Step(2);
  ASSERT_EQ(Input::pointers().size(), 1u);
  EXPECT_EQ(Input::pointers()[0].id, 7);
}

// Some systems send a held key's repeats as releases and presses, faster than the frames come. Those of one
// key are read one a frame, but no other key waits behind them.
TEST(InputTest, AKeyThatBouncesFasterThanTheFramesKeepsNoOtherKeyUnread) {
  {
    // Input is shared by the whole program, so this game ends with its block before the next one
    // begins.
    Harness game;
    for (int repeat = 0; repeat < 200; ++repeat) {
      game.Hold(Key::Space);
      game.Release(Key::Space);
    }
    game.Hold(Key::RightArrow);
    game.Touch(2, {50, 50});
    // 400 events of the space key are ahead in the queue, yet one frame must reach the arrow and
    // the touch behind them.
    game.Step();
    EXPECT_TRUE(Input::Pressed(Key::RightArrow) && Input::Held(Key::RightArrow));
    EXPECT_EQ(Input::pointers().size(), 1u);
    game.Release(Key::RightArrow);
    game.Step();
    EXPECT_FALSE(Input::Held(Key::RightArrow)) << "the release is read in the frame after it came";
  }

  // Typing still keeps its order behind a key that waits.
  Harness game;
  game.Hold(Key::Backspace);
  game.Release(Key::Backspace);
  game.Hold(Key::Backspace);
  // The second press of Backspace waits for a later frame, and the text has to wait with it: read
  // at once, it would be typed before that deletion.
  Input::Send(InputEvent::Text{"가"});
  std::vector<Keystroke> typed;
  for (int frame = 0; frame < 3; ++frame) {
    game.Step();
    // Each frame's list holds only its own keystrokes, so they are gathered as the frames go by.
    typed.insert(typed.end(), Input::typed().begin(), Input::typed().end());
  }
  ASSERT_EQ(typed.size(), 3u);
  EXPECT_EQ(typed[0].key, Key::Backspace);
  EXPECT_EQ(typed[1].key, Key::Backspace);
  EXPECT_EQ(typed[2].text, "가");
}

TEST(InputTest, TypingKeepsItsOrderAndEndsTheComposition) {
  Harness game;
  game.Hold(Key::Backspace);
  game.Compose("하");
  EXPECT_EQ(Input::composition(), "하");

  // Held again without a release, the key is a repeat: it types once more but is not pressed anew.
  game.Hold(Key::Backspace);
  game.Type("한");
  ASSERT_EQ(Input::typed().size(), 2u);
  EXPECT_EQ(Input::typed()[0].key, Key::Backspace);
  EXPECT_EQ(Input::typed()[1].text, "한");
  EXPECT_FALSE(Input::Pressed(Key::Backspace)) << "a repeat is no new press";
  EXPECT_EQ(Input::composition(), "");
}

TEST(InputTest, TheWindowsEventsArriveInTheViewsCoordinates) {
  Harness game;
  Window window(Window::Kind::Software);
  // The view keeps its shape at 640 by 360, leaving bars of (560 - 360) / 2 = 100 above and below.
  SDL_SetWindowSize(SDL_RenderGetWindow(window.renderer()), 640, 560);
  const auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
  push({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_F5}}});
  push(
      {.button = {
           .type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 30, .y = 110}});
  // The id does not fit into 32 bits. SDL gives touch positions as fractions of the window, bars
  // included.
  push({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 1LL << 40, .x = 0.25f, .y = 0.5f}});
  ASSERT_TRUE(window.ReadEvents());
  game.Step();

  EXPECT_EQ(Screen::size(), Vec2(640, 360));
  EXPECT_TRUE(Input::Pressed(Key::F5));
  ASSERT_EQ(Input::pointers().size(), 2u);
  // Window y runs down: 110 is 10 below the top of the view, so 360 - 10 = 350. The finger is at
  // 0.5 * 560 = 280, or 180 below that top, which gives 180.
  EXPECT_EQ(Input::pointers()[0].position, Vec2(30, 350));
  EXPECT_EQ(Input::pointers()[1].position, Vec2(160, 180));

  push({.type = SDL_QUIT});
  EXPECT_FALSE(window.ReadEvents());
}

}  // namespace
}  // namespace df
