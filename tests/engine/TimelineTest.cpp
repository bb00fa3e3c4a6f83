/*
 * Checks that a director plays the tracks of a timeline on the instantiated copy and on nodes
 * elsewhere in the scene. Stage wraps track markup in a template and returns its director; the
 * tests then play, step or seek it. Effects are read from call recorders, one on the Actor inside
 * the template and one on the Panel outside it. The custom CueTrack turns clip weights into
 * recorded text, which makes blending visible.
 */
#include <gmock/gmock.h>

#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Templates.h"
#include "engine/timeline/Director.h"
#include "engine/timeline/TimelineTrack.h"
#include "support/CallRecorder.h"
#include "support/Harness.h"

namespace df {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Cue {
  std::string text;
  bool pauses = false;

  void Describe(Fields& fields) {
    fields("text", text);
    fields("pauses", pauses);
  }
};

/// Reports every clip that has weight, as "text weight".
class CueTrack : public PayloadTrack<Cue> {
  void Mix(double) override {
    for (std::size_t i = 0; i < clips().size(); ++i) {
      // Mix sees every clip of the track, also those that are not playing, so without this test
      // they would be recorded at weight 0.
      if (clips()[i].weight == 0) continue;
      bound<CallRecorder>()->calls.push_back(fmt::format("{} {:.2f}", payload(i).text, clips()[i].weight));
      if (payload(i).pauses) director().Pause();
    }
  }
};

class TimelineTest : public testing::Test {
 protected:
  Director& Stage(std::string_view tracks) {
    // The kinds and components are registered before the template is required, because its markup
    // names them. The tracks follow on the first line of the file, which the test of mistakes
    // relies on.
    Service<TrackKinds>().Add<CueTrack>();
    Service<ComponentRegistry>().Add<CallRecorder>();
    game.AddFile("Cutscenes/Test.xml", fmt::format(R"(<Template><Director><tracks>{}</tracks></Director>
        <Node name="Actor"><CallRecorder/></Node><Node name="Lamp"/></Template>)",
                                                   tracks));
    return Instantiate(&Templates::Require("Cutscenes/Test")).Require<Director>();
  }

  Harness game;
  // Panel is not part of the template, so tracks reach it through sceneNode, while node looks
  // inside the copy.
  CallRecorder& panel = Scene::CreateNode("Panel").Add<CallRecorder>();
};

TEST_F(TimelineTest, StandardTracksActOnTheCopyAndEndWithTheTimeline) {
  Director& director = Stage(R"x(
    <AnimationTrack node="Actor">
      <Track property="position" ease="Linear" keys="0: 0 0, 2: 120 0"/>
      <Event time="0" call="AnimEvent(first)"/><Event time="2" call="AnimEvent(last)"/>
    </AnimationTrack>
    <ActivationTrack node="Lamp"><Clip start="0.5" length="1"/></ActivationTrack>
    <ControlTrack sceneNode="Panel"><Clip start="0.75" length="1"/></ControlTrack>)x");
  EXPECT_EQ(director.duration(), 2);
  director.Play();
  game.Step();
  EXPECT_FALSE(game.Find("Lamp").active() || panel.node().active());
  // Sixty steps make one second: the Actor is halfway to 120, both clips are running, and the
  // Panel's clip, begun at 0.75, is 0.25 in.
  game.Step(60);
  EXPECT_NEAR(game.Find("Actor").position().x, 60, 0.01f);
  EXPECT_TRUE(game.Find("Lamp").active() && panel.node().active());
  EXPECT_NEAR(panel.time, 0.25, 0.001);
  game.Run(2);
  EXPECT_EQ(director.state(), Director::State::Stopped);
  EXPECT_EQ(director.time(), 2);
  EXPECT_THAT(panel.Take(), ElementsAre("start", "stop"));
  EXPECT_THAT(game.Find<CallRecorder>("Actor").Take(), ElementsAre("first", "last"));

  director.Play();
  game.Step(60);
  // Stopping in the middle of a clip still ends it, so the recorder gets its "stop". Unlike
  // running to the end, which leaves the time at 2, this puts it back to 0.
  director.Stop();
  EXPECT_THAT(panel.Take(), ElementsAre("start", "stop"));
  EXPECT_EQ(director.time(), 0);
}

TEST_F(TimelineTest, ClipsCrossFadeAndHold) {
  Director& director = Stage(R"(<CueTrack sceneNode="Panel">
    <Clip start="1" length="2" text="a" holdBefore="true"/><Clip start="2" length="2" text="b" holdAfter="true"/>
    <Clip start="5" length="1" text="c"/><Clip start="7" length="1" text="d"/></CueTrack>)");
  director.Play();
  // At 0 the first clip holds backwards. At 2.25 the overlap from 2 to 3 is a quarter done, giving
  // 0.75 and 0.25. At 4.5 the second clip holds on, and at 6.5 nothing is recorded, as "c" has no
  // hold.
  for (const double time : {0.0, 2.25, 4.5, 5.5, 6.5}) {
    director.SetTime(time);
    game.Step();
  }
  EXPECT_THAT(panel.Take(), ElementsAre("a 1.00", "a 0.75", "b 0.25", "b 1.00", "c 1.00"));
}

TEST_F(TimelineTest, AnInstantClipCountsOnceAndCanHoldTheTimeline) {
  // A clip without a length at 0.11 falls between two frames, so it must be caught when the time
  // passes over it. Its pause keeps "after" from being reached until Resume, which does not report
  // "talk" again.
  Director& director = Stage(R"(<CueTrack sceneNode="Panel">
    <Clip start="0.11" text="talk" pauses="true"/><Clip start="0.3" text="after"/></CueTrack>)");
  director.Play();
  game.Run(2);
  EXPECT_THAT(panel.Take(), ElementsAre("talk 1.00"));
  director.Resume();
  game.Run(2);
  EXPECT_THAT(panel.Take(), ElementsAre("after 1.00"));
}

TEST_F(TimelineTest, MistakesNameTheirFileAndLine) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"(<SmokeTrack/>)", "SmokeTrack"},
      {R"(<ControlTrack node="Ghost"/>)", "Ghost"},
      {R"(<CueTrack><Clip start="0" txet="a"/></CueTrack>)", "txet"},
      {R"(<AnimationTrack><Event time="0" call="Explode"/></AnimationTrack>)", "Explode"}};
  for (const auto& [markup, message] : cases) {
    game.Restart();
    Director& director = Stage(markup);
    // Staging succeeds with these mistakes; they come out as an exception when the director is
    // played.
    EXPECT_THAT([&] { director.Play(); },
                ThrowsMessage<Error>(AllOf(HasSubstr("Cutscenes/Test.xml:1"), HasSubstr(message))));
  }
}

}  // namespace
}  // namespace df
