/*
 * Plays small timelines built from XML and checks what their tracks do to sound, speech balloons
 * and the dialogue panel. Each test hands its tracks to a shared helper that spawns a film around
 * them, then either lets time run or sets the director's time by hand. Clip times are in seconds,
 * so the moments checked can be read off the start and length of the clips.
 */
#include <gmock/gmock.h>

#include "battle/cutscene/CutSceneBalloon.h"
#include "data/save/GameManager.h"
#include "engine/audio/Audio.h"
#include "engine/timeline/Director.h"
#include "engine/ui/Text.h"
#include "screens/story/DialogPanel.h"
#include "support/BattleFixture.h"

namespace df {
namespace {

class CutsceneTracksTest : public BattleFixture {
 protected:
  // The sound history is cleared after entering the arena, so only sounds from the film onwards
  // are counted. The film starts by itself once it is enabled and is 9 seconds long, which leaves
  // room after the last clip of every test.
  Director& Play(std::string_view tracks) {
    EnterArena();
    Audio::history().sounds.clear();
    return Spawn(fmt::format(R"(<Node name="Film">
                                  <Director playOnEnable="true" length="9"><tracks>{}</tracks></Director>
                                  <Node name="Says" template="CutSceneBalloon"/>
                                </Node>)",
                             tracks))
        .Require<Director>();
  }
  static auto Played(std::string_view sound) { return std::ranges::count(Audio::history().sounds, sound); }
};

TEST_F(CutsceneTracksTest, ACueFiresOnceAndWaitsForTheOneItOverlaps) {
  Play(R"(<CutSceneAudioTrack>
            <Clip start="0" length="2" FX="46_Warning"/><Clip start="1" length="2" FX="15_BoxOpen" BGM="Boss"/>
          </CutSceneAudioTrack>)");
  // The second clip starts at 1 but the first lasts until 2, so at 1.9 its sound must still be
  // waiting. By 3.0 both have played, once each.
  Run(1.9f);
  EXPECT_EQ(Played("15_BoxOpen"), 0);
  Run(1.1f);
  EXPECT_EQ(Played("46_Warning"), 1);
  EXPECT_EQ(Played("15_BoxOpen"), 1);
  EXPECT_EQ(Audio::history().music.back(), "Boss");
  EXPECT_NEAR(Audio::GetAudibleVolume(AudioCategory::BGM), 0.5f, 0.1f);
}

TEST_F(CutsceneTracksTest, MusicThatIsSwitchedOffStaysSilent) {
  Play(R"(<CutSceneAudioTrack><Clip start="0" length="1" BGM="Boss"/></CutSceneAudioTrack>)");
  // The setting changes when the film already exists, so it has to be respected while the track
  // plays.
  GameManager::Get().settings.bgmOn = false;
  Run(3);
  EXPECT_EQ(Audio::GetAudibleVolume(AudioCategory::BGM), 0);
}

TEST_F(CutsceneTracksTest, TheHeavierClipSpeaksAndAnEmptyOneHidesTheBalloon) {
  Play(R"(<ChatBalloonTrack node="Says">
            <Clip start="0" length="2" text="one"/><Clip start="1" length="2" text="two"/><Clip start="3" length="1" text=""/>
          </ChatBalloonTrack>)");
  const Text& words = Find<Text>("Film/Words");
  Run(0.9f);
  EXPECT_EQ(words.text, "one");
  EXPECT_EQ(words.color.a, 1);
  // This lands at 1.25, a quarter into the second in which both clips overlap, where the words are
  // partly faded. At 2.5 only the second clip is left, and 3.5 falls in the empty one.
  Run(0.35f);
  EXPECT_NEAR(words.color.a, 0.5f, 0.25f);
  Run(1.25f);
  EXPECT_EQ(words.text, "two");
  Run(1);
  EXPECT_FALSE(Find("Film/Says").active());
}

TEST_F(CutsceneTracksTest, ABalloonsPopFollowsItsControlClip) {
  Director& director = Play(R"(<ControlTrack node="Says"><Clip start="0" length="4"/></ControlTrack>)");
  Find("Film/Says").SetActive(true);
  // The times jump back and forth on purpose: going from 3.5 to 0.2 must bring the balloon back
  // from nothing to its slight overshoot, so the scale has to follow from the time alone.
  const std::pair<double, float> scales[] = {{1.5, 1}, {3.5, 0}, {0.2, 1.1f}, {2.8, 1}};
  for (const auto& [time, scale] : scales) {
    director.SetTime(time);
    Step();
    EXPECT_NEAR(Find("Film/Pop").scale().x, scale, 0.06f) << time;
  }
}

TEST_F(CutsceneTracksTest, ADialogueHoldsTheTimelineAndOpensOnce) {
  Director& director = Play(R"(<DialogTrack sceneNode="DialogPanel">
                                 <Clip start="0.2" length="0.2" dialogID="-7"/>
                                 <Clip start="1" length="1" dialogID="1001"/><Clip start="3" length="1" dialogID="1001"/>
                               </DialogTrack>)");
  Run(5);
  // After five seconds the timeline stands at 1, so the clip with id -7 did not stop it but the
  // dialogue at 1 did.
  EXPECT_NEAR(director.time(), 1, 0.05);
  ASSERT_TRUE(hub().dialogPanel->script());
  EXPECT_FALSE(Find("DialogPanel/Skip").active());
  hub().dialogPanel->Next(true);
  Run(4);
  // Four more seconds lead from 1 to 5. Had the same dialogue opened again at 3, the time would
  // have stuck there.
  EXPECT_NEAR(director.time(), 5, 0.1);
  EXPECT_FALSE(hub().dialogPanel->node().active());
}

}  // namespace
}  // namespace df
