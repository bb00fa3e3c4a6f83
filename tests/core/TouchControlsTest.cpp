/*
 * Plays fingers on a joystick and a hold button that share one canvas, and checks the input and
 * callbacks they produce. Touch and Lift take canvas positions and step a frame, so a widget has
 * reacted by the time they return. Finger numbers keep the two controls apart, which lets one test
 * hold both at once.
 */
#include "core/controls/LongPressButton.h"
#include "core/controls/PressingButton.h"
#include "core/controls/VariableJoystick.h"
#include "support/CanvasFixture.h"

namespace df {
namespace {

class TouchControlsTest : public CanvasFixture {
 protected:
  // kBase is the stick's fixed position in the markup below, and kButton is the middle of the 160
  // unit button in the bottom right corner.
  static constexpr Vec2 kBase{200, 150}, kButton{1200, 80};

  // Serves for both pressing and moving: a second call with the same finger drags it. At turns the
  // canvas position into one for the window, so tests hold at other resolutions.
  void Touch(int finger, Vec2 place) {
    harness.Touch(finger, At(place));
    harness.Step();
  }
  void Lift(int finger, Vec2 place) {
    harness.Lift(finger, At(place));
    harness.Step();
  }
  void ExpectInput(Vec2 expected) const {
    EXPECT_NEAR(stick.Horizontal(), expected.x, 0.001f);
    EXPECT_NEAR(stick.Vertical(), expected.y, 0.001f);
  }

  // The touch area is the left half of the canvas. The base is 200 wide, so a finger 100 units
  // from its middle means full deflection.
  VariableJoystick& stick = Put(R"(<Node name="Stick"><UiRect anchor="0 0 0.5 1"/><Image/><FadeGroup/>
    <VariableJoystick background="Base" handle="Knob" canvasGroup="Base" parentCanvasGroup="." fixedScreenPosition="200 150"/>
    <Node name="Base"><UiRect anchor="bottom-left" pivot="center" size="200"/><FadeGroup/>
      <Node name="Knob"><UiRect size="80"/></Node></Node></Node>)")
                                .Require<VariableJoystick>();
  PressingButton& attack = Put(R"(<Node name="Attack"><UiRect anchor="bottom-right" size="160"/><Image/>
    <PressingButton keepPressing="true" pressingInterval="0.25"/><LongPressButton/></Node>)")
                               .Require<PressingButton>();
};

TEST_F(TouchControlsTest, TheFixedStickMeasuresFromItsBaseAtAnyResolution) {
  for (const Vec2& window : {Vec2(1280, 720), Vec2(2560, 1440)}) {
    harness.SetWindowSize(window);
    stick.HandleResolutionChanged();
    Touch(0, kBase + Vec2(50, 0));
    ExpectInput({0.5f, 0});
    // 300 units is three times the radius: the input is cut to 1 and the knob stops at 100.
    Touch(0, kBase + Vec2(0, 300));
    ExpectInput({0, 1});
    EXPECT_NEAR(Rect("Knob").anchoredPosition().y, 100, 0.01f);
    Lift(0, kBase + Vec2(0, 300));
    EXPECT_FALSE(stick.pressed());
  }
}

TEST_F(TouchControlsTest, ModesRestrictTheInput) {
  using enum JoystickMode;
  // Way8 turns to the nearest multiple of 45 degrees, so the border lies at 67.5: 68 goes up to 90
  // and 67 down to 45. It also gives full length, although 40 units alone would be 0.4.
  const std::tuple<JoystickMode, Vec2, Vec2> cases[] = {
      {Horizontal, {60, 80}, {0.6f, 0}},         {Vertical, {60, 80}, {0, 0.8f}},
      {Way8, DirectionOf(68) * 40.f, {0, 1}},    {Way8, DirectionOf(67) * 40.f, DirectionOf(45)},
      {Way8, DirectionOf(-100) * 40.f, {0, -1}}, {Way8, {0, 0}, {0, 1}},
  };
  for (const auto& [mode, offset, expected] : cases) {
    stick.joystickMode = mode;
    Touch(0, kBase + offset);
    ExpectInput(expected);
    Lift(0, kBase + offset);
  }
}

TEST_F(TouchControlsTest, TheFloatingStickJumpsUnderTheFingerAndLetsGoWhenSwitchedOffOrHidden) {
  int presses = 0;
  stick.ChangeFixed(false);
  stick.SetVisible(false);
  stick.SetPressCallback(Unowned([&] { ++presses; }));
  Touch(0, {400, 500});
  EXPECT_EQ(Vec2(harness.Find("Base").worldPosition()), Vec2(400, 500));
  EXPECT_EQ(presses, 1);
  // The base has moved under the finger, so there is no deflection yet and the stick does not
  // count as pressed, though the press callback has run.
  EXPECT_FALSE(stick.pressed());
  Touch(0, {350, 500});
  ExpectInput({-0.5f, 0});

  // Switched off while the finger is still down: the input drops to zero, the base goes home and
  // later moves of that finger are ignored.
  stick.Set(false);
  Touch(0, {300, 500});
  ExpectInput({0, 0});
  EXPECT_EQ(Rect("Base").anchoredPosition(), kBase);
  EXPECT_EQ(stick.canvasGroup->alpha, stick.hideAlpha);
  Lift(0, {300, 500});

  stick.Set(true);
  Touch(0, {400, 500});
  Touch(0, {300, 500});
  ASSERT_TRUE(stick.pressed());
  // The finger is lifted while the canvas is hidden, so the stick gets no release event; hiding
  // itself has to let go.
  canvas.SetActive(false);
  Lift(0, {300, 500});
  canvas.SetActive(true);
  EXPECT_FALSE(stick.pressed());
}

TEST_F(TouchControlsTest, TheHoldButtonRepeatsBesideTheStickUntilTheFingerLeavesIt) {
  int shots = 0;
  Count(attack.onClick, shots);
  Touch(0, kBase + Vec2(50, 0));
  Touch(1, kButton);
  EXPECT_EQ(shots, 1);
  harness.Run(0.9f);
  // One shot on the press, then one each at 0.25, 0.5 and 0.75 seconds.
  EXPECT_EQ(shots, 4);
  EXPECT_TRUE(stick.pressed());
  Touch(1, {900, 400});
  harness.Run(1);
  EXPECT_EQ(shots, 4);
}

TEST_F(TouchControlsTest, APressElsewhereReleasesTheHoldButtonUnlessItCharges) {
  harness.Touch(0, kButton);
  harness.Step();
  EXPECT_TRUE(attack.pressing());
  Lift(0, kButton);
  for (const bool charging : {false, true}) {
    attack.SetChargingMode(charging);
    // Pressed by a direct call, with no finger on the button, so the click elsewhere is the only
    // thing that can release it.
    attack.OnPointerDown();
    harness.Click(Vec2(900, 400));
    EXPECT_EQ(attack.pressing(), charging);
  }
}

TEST_F(TouchControlsTest, AChargeStartsWhenAllowedAndFiresOnAReleaseAnywhere) {
  bool allowed = false;
  int starts = 0, charges = 0, shots = 0;
  attack.SetChargingMode(true);
  attack.SetCheckCharableFunc(Unowned([&] { return allowed; }));
  attack.SetOnChargeStartCallback(Unowned([&] { ++starts; }));
  Count(attack.onCharge, charges);
  Count(attack.onClick, shots);

  Touch(0, kButton);
  EXPECT_EQ(starts, 0);
  // The check is asked again while the button is held, so a charge refused at the press can still
  // start later.
  allowed = true;
  harness.Run(1);
  Touch(0, {900, 400});
  // Sliding off the button does not fire the charge; only lifting the finger does, wherever it is.
  // The ordinary click stays silent throughout.
  EXPECT_EQ(charges, 0);
  Lift(0, {900, 400});
  EXPECT_EQ(std::tuple(starts, charges, shots), std::tuple(1, 1, 0));
}

TEST_F(TouchControlsTest, ALongPressFiresOncePerPress) {
  int fired = 0;
  Count(harness.Find<LongPressButton>("Attack").onLongPress, fired);
  // Two holds of 0.9 do not add up, and one of 2.5 still fires only once. The last column is the
  // running total.
  for (const auto& [seconds, total] : {std::pair{0.9f, 0}, {0.9f, 0}, {2.5f, 1}, {1.2f, 2}}) {
    Touch(0, kButton);
    harness.Run(seconds);
    Lift(0, kButton);
    EXPECT_EQ(fired, total);
  }
}

}  // namespace
}  // namespace df
