/*
 * Bakes sound recipes and a score with the audio tool, then plays the clips through the engine.
 * SetUp bakes and indexes the effects for each AudioTest, and BakeMusic adds the music where a
 * case needs it. Most cases step the game clock and read the state of Audio, while two open an
 * AudioDevice directly. The last case is about links and needs no baking.
 */
#include "engine/audio/Audio.h"

#include <SDL_mixer.h>

#include "BakingTest.h"
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"

namespace df {
namespace {

using namespace testing;

constexpr const char* kRecipes =
    "[Hiss]\nsynth 0.5 whitenoise\nsynth 0.25 sine 440 pad 0.75\n[Tick] -20\nsynth 0.1 sine 900";
/// Two seconds that open with a rest and end on a note.
constexpr const char* kScore =
    "X:1\n%variant Slow Q:1/4=60\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n%%MIDI program 48\nz2 C2|\n";

class AudioTest : public BakingTest {
 protected:
  void SetUp() override {
    folder.Write("Some.sfx", kRecipes);
    ASSERT_EQ(BakeAudio("effects fx.clips Some.sfx"), "");
    AudioClip::AddIndex(folder / "fx.clips");
  }

  void BakeMusic() {
    folder.Write("Tune.abc", kScore);
    ASSERT_EQ(BakeAudio("music music.clips Tune.abc"), "");
    AudioClip::AddIndex(folder / "music.clips");
  }
};

TEST_F(AudioTest, RecipesRenderTheSameEveryTime) {
  // The second line of Hiss lasts 0.25 + 0.75 = 1 second. The two lines sound together; one after
  // the other they would take 1.5.
  EXPECT_EQ(Audio::GetClipLength("Hiss"), 1);
  ASSERT_EQ(BakeAudio("effects again.clips Some.sfx"), "");
  // Compared inside EXPECT_TRUE so that a failure does not print whole wave files. The noise, too,
  // has to come out the same, byte for byte.
  EXPECT_TRUE(folder.Read("fx/Hiss.wav") == folder.Read("again/Hiss.wav"));
  EXPECT_THAT(BakeAudio("index All.tsv fx.clips again.clips"),
              HasSubstr("\"Hiss\" is already used at Some.sfx:1"));
}

TEST_F(AudioTest, FaultySourcesNameFileAndLine) {
  for (const char* fault : {"synth sine 440", "synth 1 kazoo", "sine 440", "[Empty]", "= kazoo"}) {
    folder.Write("Bad.sfx", fmt::format("[A]\nsynth 0.1 sine 440\n{}", fault));
    EXPECT_THAT(BakeAudio("effects bad.clips Bad.sfx"), StartsWith("failed: Bad.sfx:3: ")) << fault;
  }
  folder.Write("Bad.abc", "X:1\nM:4/4\nL:1/4\nK:C\nCDEF|CDE|CDEF|\n");
  EXPECT_THAT(BakeAudio("music bad.clips Bad.abc"), StartsWith("failed: Bad.abc:5: "));
}

TEST_F(AudioTest, APieceIsExactlyItsBarsWithTheTailFoldedOntoTheStart) {
  BakeMusic();
  // Four quarter notes take 2 seconds at 120 a minute and 4 at the variant's 60. A tail left
  // hanging after the last bar would make both longer.
  EXPECT_EQ(Audio::GetClipLength("Tune"), 2);
  EXPECT_EQ(Audio::GetClipLength("Slow"), 4);

  // SDL reads this when audio is opened, so it is set first. The dummy driver needs no sound
  // hardware.
  setenv("SDL_AUDIODRIVER", "dummy", true);
  const auto device = AudioDevice::Open(1);
  ASSERT_TRUE(device);
  // Mix_LoadWAV converts to the format of the open device, so it cannot come before Open.
  const std::shared_ptr<Mix_Chunk> decoded(Mix_LoadWAV(AudioClip::Find("Tune")->file.c_str()), Mix_FreeChunk);
  ASSERT_TRUE(decoded);
  // The piece opens with a one-second rest, so anything loud in its first samples can only be the
  // tail of the closing note.
  EXPECT_THAT(std::span(reinterpret_cast<const Sint16*>(decoded->abuf), 2000), Contains(Gt(1000)));

  device->PlayMusic(*AudioClip::Find("Tune"), 1.5f);
  device->PlaySound(0, *AudioClip::Find("Hiss"), 1, true);
  EXPECT_TRUE(Mix_PlayingMusic() && Mix_Playing(0));
  EXPECT_EQ(complaints, "");
}

TEST_F(AudioTest, AMachineWithoutSoundIsNoError) {
  setenv("SDL_AUDIODRIVER", "none of them", true);
  EXPECT_FALSE(AudioDevice::Open(1));
  EXPECT_EQ(complaints, "");
}

TEST_F(AudioTest, MusicKeepsItsPlaceOnTheUnscaledClock) {
  BakeMusic();
  Time::SetScale(0.3f);
  Audio::PlayMusic("Tune", 1, 0.5f, 1.5f);
  Step(30);
  EXPECT_FLOAT_EQ(Audio::musicPosition(), 1.5f);
  // Sixty frames are one second: 1.5 + 1 = 2.5, which wraps to 0.5 in a piece of 2 seconds. On the
  // scaled clock only 0.3 would have passed.
  Step(60);
  EXPECT_FLOAT_EQ(Audio::musicPosition(), 0.5f);
  EXPECT_EQ(Audio::currentMusic(), "Tune");
  Audio::PlayMusic("Tune");
  EXPECT_EQ(Audio::musicPosition(), 0);
  Audio::PlayMusic("");
  EXPECT_EQ(Audio::currentMusic(), "");
  EXPECT_EQ(complaints, "");
}

TEST_F(AudioTest, AFadeMultipliesAVolumeThatIsSetMeanwhile) {
  Audio::SetCategoryVolume(AudioCategory::BGM, 0);
  Audio::FadeInCategory(AudioCategory::BGM, 2);
  Step(60);
  // Halfway through the fade its factor is 0.5, and the new volume of 0.5 makes that 0.25. The
  // fade must not hold on to the volume of 0 it began with.
  Audio::SetCategoryVolume(AudioCategory::BGM, 0.5f);
  EXPECT_FLOAT_EQ(Audio::GetAudibleVolume(AudioCategory::BGM), 0.25f);
  EXPECT_EQ(Audio::GetAudibleVolume(AudioCategory::FX), 1);
  Step(90);
  EXPECT_EQ(Audio::GetAudibleVolume(AudioCategory::BGM), 0.5f);
}

TEST_F(AudioTest, RepeatsOfOneSoundAreThinnedOut) {
  const auto other = Audio::PlayLooping("Tick");
  std::vector<Audio::VoiceId> copies;
  for (int i = 0; i < 5; ++i) {
    copies.push_back(Audio::Play("Hiss"));
    // A second Hiss in the same frame is refused.
    EXPECT_FALSE(Audio::IsPlaying(Audio::Play("Hiss")));
    Step(3);
  }
  // The copies start at frames 0, 3, 6, 9 and 12 and last 60 each, so at frame 15 none has run
  // out. The first is silent because the fifth pushed it out.
  EXPECT_FALSE(Audio::IsPlaying(copies[0]));
  EXPECT_TRUE(Audio::IsPlaying(copies[1]));
  Step(60);
  EXPECT_FALSE(Audio::IsPlaying(copies[4]));
  EXPECT_TRUE(Audio::IsPlaying(other));
}

TEST_F(AudioTest, AnUnknownNameIsWarnedAboutOnce) {
  for (const char* name : {"Nope", "", "Nope"}) Audio::Play(name);
  EXPECT_EQ(complaints, "There is no audio clip \"Nope\"\n");
  // The unknown name is recorded at each request though warned about once; the empty name leaves
  // no trace in either.
  EXPECT_THAT(Audio::history().sounds, ElementsAre("Nope", "Nope"));
}

TEST_F(AudioTest, OnlyTheNewestControllerTakesTheSoundWithIt) {
  const auto makeController = [] { return &Scene::CreateNode("Audio").Add<AudioController>().node(); };
  makeController()->Destroy();
  Node* successor = makeController();
  // The voice starts while the first controller is on its way out, whose end must not silence what
  // now belongs to its successor.
  const auto voice = Audio::Play("Hiss");
  Step();
  EXPECT_TRUE(Audio::IsPlaying(voice));
  successor->Destroy();
  Step();
  EXPECT_FALSE(Audio::IsPlaying(voice));
}

TEST_F(AudioTest, ASourcePlaysOutOrLoopsUntilSwitchedOff) {
  auto& source = Scene::CreateNode("Speaker").Add<AudioSource>();
  source.clip = AudioClip::Find("Tick");
  source.Play();
  Step(10);
  // Tick lasts 0.1 seconds, or 6 frames, so after 10 it is over and its time rests at the full
  // length.
  EXPECT_EQ(source.time(), source.clip->length);
  source.loop = true;
  source.Play();
  Step(10);
  EXPECT_TRUE(source.isPlaying());
  source.node().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
}

using PlatformTest = BareEngineTest;

TEST_F(PlatformTest, OnlyRealLinksAreOpened) {
  // Containing "://" is not enough: the first entry has no proper scheme before it and looks like
  // a command line option.
  for (const char* url : {"--manual ://", "/etc/passwd", "", "app://open"}) Platform::OpenLink(url);
  EXPECT_THAT(Platform::history().links, ElementsAre("app://open"));
}

}  // namespace
}  // namespace df
