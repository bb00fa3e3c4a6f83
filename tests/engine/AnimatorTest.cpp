/*
 * Plays animator controllers on a bare body and checks which events fire, which states are active
 * and what the tracks write to the joints. Two tests use the game's own Van and Spitter
 * controllers, the others short markup written for one rule each. Triggers and parameters are set
 * first, then the game is stepped frame by frame, and the recorder shows the calls that events
 * made on the body. The last test checks the errors raised while a controller is loaded.
 */
#include "engine/animation/Animator.h"

#include <gmock/gmock.h>

#include "engine/animation/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "support/CallRecorder.h"
#include "support/Harness.h"

namespace df {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// Holds the running game, the animator under test and the recorder on the same body. The game is
// declared first and therefore destroyed last, after both handles into its scene.
class AnimatorTest : public testing::Test {
 protected:
  /// A body with just the joints that the controller moves.
  void Play(std::string_view name) {
    Node& body = Scene::CreateNode("Body");
    recorder = &body.Add<CallRecorder>();
    animator = &body.Add<Animator>();
    animator->controller = &AnimatorController::Require(name);
    for (const auto& property : animator->controller->properties) {
      // Several tracks may move the same joint, so a joint is created when its path is not found
      // yet. Each gets a SpriteRenderer because tracks may address its fields.
      if (!body.Find(property.nodePath)) Scene::CreateNode(property.nodePath, &body).Add<SpriteRenderer>();
    }
  }
  void PlayMarkup(std::string_view markup) {
    game.AddFile("Animators/Test.xml", fmt::format("<Animator>{}</Animator>", markup));
    Play("Test");
  }
  void StepSending(std::string_view trigger, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The trigger is set again before every frame, the way game code repeats an order, so a
      // state that restarts on each trigger would never get past its beginning.
      animator->SetTrigger(trigger);
      game.Step();
    }
  }

  Harness game;
  Handle<Animator> animator;
  Handle<CallRecorder> recorder;
};

TEST_F(AnimatorTest, VanShootsAndReloadsWhileHisLegsGetAnOrderEveryStep) {
  Play("Van");
  animator->SetInteger("Shoot_Int", 1);
  animator->SetTrigger("ATTACK");
  StepSending("RUN", 10);
  // Legs and arms run at once, so the RUN orders must not end the attack.
  EXPECT_TRUE(animator->IsPlaying("Run") && animator->IsPlaying("Attack2"));
  EXPECT_GT(game.Find("LegF").rotation(), 30) << "the stride was restarted";
  StepSending("IDLE", 30);
  EXPECT_THAT(recorder->Take(), ElementsAre("ShootSkill", "ShootSkill", "SkillEnd"));

  animator->SetFloat("ReloadSpeed_Float", 2);
  animator->SetTrigger("RELOAD");
  // At double speed the reload ends on the 30th step, neither earlier nor later. The orders to the
  // legs do not delay it.
  StepSending("RUN", 29);
  EXPECT_THAT(recorder->Take(), IsEmpty());
  StepSending("RUN", 1);
  EXPECT_THAT(recorder->Take(), ElementsAre("ReloadEnd"));

  // An infinite speed must still finish the reload and report its end once, not hang or repeat it.
  animator->SetFloat("ReloadSpeed_Float", std::numeric_limits<float>::infinity());
  animator->SetTrigger("RELOAD");
  StepSending("IDLE", 5);
  EXPECT_THAT(recorder->Take(), ElementsAre("ReloadEnd"));
}

TEST_F(AnimatorTest, AnEnemyAttacksUnderAStreamOfIdleAndDiesOnce) {
  Play("Spitter");
  animator->SetTrigger("SKILL");
  StepSending("IDLE", 180);
  // DIE arrives 120 times, but HideCollider may be recorded only once, so the death must not start
  // over.
  StepSending("DIE", 120);
  EXPECT_THAT(recorder->Take(), ElementsAre("ShootSkill", "SkillEnd", "HideCollider"));
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtAnySpeed) {
  PlayMarkup(R"x(<State name="Loop" length="0.1" loop="true"><Event time="0.1" call="AnimEvent(c)"/>
                  <Event time="0" call="AnimEvent(a)"/><Event time="0.03" call="AnimEvent(b)"/></State>)x");
  // Each pair covers the same animation time: 30 x 0.5, 15 x 1 and 1 x 15 all make 15 frames. That
  // is two full passes and part of a third, ending between b and c. In the last pair a single step
  // has to deliver all eight calls, in order of time and not of markup.
  for (const auto& [speed, frames] : {std::pair{0.5f, 30}, {1, 15}, {15, 1}}) {
    animator->Play("Loop");
    animator->speed = speed;
    game.Step(frames);
    // At speed 0 the time stands still, so these five steps must add no call.
    animator->speed = 0;
    game.Step(5);
    EXPECT_THAT(recorder->Take(), ElementsAre("a", "b", "c", "a", "b", "c", "a", "b")) << speed;
  }
}

TEST_F(AnimatorTest, LaterLayersWinAndReleasedPropertiesGoBackToTheCode) {
  PlayMarkup(R"(<Bool name="on"/>
    <Layer name="Low"><State name="Base"><Track node="Arm" property="rotation" keys="0: 10"/></State></Layer>
    <Layer name="High">
      <State name="Off"/>
      <State name="On">
        <Track node="Arm" property="rotation" keys="0: 40"/>
        <Track node="Arm" property="SpriteRenderer.color" keys="0: #f00"/>
        <Track node="Arm" property="SpriteRenderer.drawMode" keys="0: Tiled"/>
      </State>
      <Transition from="*" to="On" when="on"/><Transition from="On" to="Off" when="!on"/>
    </Layer>)");
  auto& arm = game.Find<SpriteRenderer>("Arm");
  const auto look = [&] { return std::tuple(arm.node().rotation(), arm.color, arm.drawMode); };
  // This step lets the lower layer set the arm to 10, the angle from which the glide to 40 starts:
  // a third of the way is 10+30/3=20.
  game.Step();
  animator->SetBool("on", true);
  game.Step();
  EXPECT_NEAR(arm.node().rotation(), 20, 0.01f) << "a third of the glide";
  game.Step(5);
  EXPECT_EQ(look(), std::tuple(40.f, Color{1, 0, 0}, SpriteRenderer::DrawMode::Tiled));
  animator->SetBool("on", false);
  game.Step(5);
  // The rotation falls back to the lower layer's 10. No layer drives colour or draw mode any more,
  // so both return to what they were before the animator took them.
  EXPECT_EQ(look(), std::tuple(10.f, Color{}, SpriteRenderer::DrawMode::Simple));
  // Once released, a property belongs to the code again, and the next step must not overwrite it.
  arm.color.a = 0.5f;
  game.Step();
  EXPECT_EQ(arm.color.a, 0.5f);
}

TEST_F(AnimatorTest, BlendsByAFloatAndLeavesAtItsExitTime) {
  PlayMarkup(R"(<Float name="Aim" value="0.25"/>
    <State name="Aim" blend="Aim">
      <Track node="Arm" property="rotation" at="1" keys="0: 80"/><Track node="Arm" property="rotation" keys="0: 40"/>
    </State>
    <State name="Rest"/><Transition from="Aim" to="Rest" exitTime="0.5"/>)");
  game.Step(30);
  // The tracks stand at 0, the default, and at 1, so an Aim of 0.25 gives 40+0.25*(80-40)=50.
  // After 30 steps the state still holds; the exit shows on the next one.
  EXPECT_EQ(game.Find("Arm").rotation(), 50);
  game.Step();
  EXPECT_TRUE(animator->IsPlaying("Rest"));
}

TEST_F(AnimatorTest, SurvivesLosingAJointAndBeingSwitchedOffByItsOwnEvent) {
  PlayMarkup(R"x(<State name="First" length="0.1" next="Second">
      <Track node="Arm" property="SpriteRenderer.color" keys="0: #000, 0.1: #fff"/>
      <Event time="0.1" call="SetActive(false)"/><Event time="0.1" call="SkillEnd"/>
    </State><State name="Second"/>)x");
  // The track still refers to this joint, so the steps below must cope with its absence.
  game.Find("Arm").Destroy();
  game.Step(10);
  // Both events are due at the same time. The first switches the body off, so the second is no
  // longer delivered.
  EXPECT_THAT(recorder->Take(), IsEmpty());
  animator->node().SetActive(true);
  // The move to Second was dropped as well, and switching the body on again begins with the first
  // state.
  EXPECT_TRUE(animator->IsPlaying("First"));
}

TEST_F(AnimatorTest, MistakesNameTheirFileAndLine) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"(<State name="B" next="C"/>)", "no state \"C\""},
      {R"(<State name="A"/>)", "taken"},
      {R"(<State name="B" loop="true"/>)", "length"},
      {R"(<Transition from="A" to="A" when="GO"/>)", "no parameter \"GO\""},
      {R"(<State name="B"><Track property="Camera.hue" keys="0: 1"/></State>)", "no field \"hue\""},
      {R"(<State name="B"><Track property="scale" keys="1: 1, 0: 2"/></State>)", "comes before"},
      {R"(<State name="B"><Track property="SpriteRenderer.sprite" keys="0: Nope"/></State>)", "Nope"},
      {R"(<State name="B" length="1"><Event time="2" call="SkillEnd"/></State>)", "after the end"}};
  game.AddFile("Animators/Circle.xml", R"(<Animator extends="Circle"/>)");
  for (const auto& [markup, message] : cases) {
    game.AddFile("Animators/Bad.xml", fmt::format("<Animator><State name=\"A\"/>\n{}</Animator>", markup));
    EXPECT_THAT([] { AnimatorController::Require("Bad"); },
                ThrowsMessage<Error>(AllOf(HasSubstr("Animators/Bad.xml:2"), HasSubstr(message))));
  }
  // A controller that extends itself must be caught, as following the chain would never end.
  EXPECT_THAT([] { AnimatorController::Require("Circle"); },
              ThrowsMessage<Error>(HasSubstr("extends itself")));
}

}  // namespace
}  // namespace df
