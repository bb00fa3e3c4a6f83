/*
 * Checks tweens by stepping the game a known number of frames, sixty to the second, and comparing
 * the node's position with the value worked out for that moment. Callbacks made by Note append
 * their text to a shared list, so both the order and the number of calls can be checked. The tests
 * cover timing, ownership, sequences, seeking, loops and callbacks that change tweens while these
 * are being updated.
 */
#include <gmock/gmock.h>

#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "support/Harness.h"

namespace df {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TweenTest : public testing::Test {
 protected:
  Action Note(std::string text) {
    return Unowned([this, text = std::move(text)] { notes.push_back(text); });
  }
  Tween SlideTo(float x, float time) { return Tweens::MoveX(node, x, time).SetEase(Ease::Linear); }
  float x() const { return node.position().x; }

  Harness game;
  Node& node = Scene::CreateNode("Target");
  std::vector<std::string> notes;
};

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndLandsExactlyOnTime) {
  const Tween tween = Tweens::MoveX(node, 110.1f, 0.5f).SetDelay(0.5f).OnComplete(Note("done"));
  game.Step(10);
  node.SetPosition(Vec3(10.1f, 7, 3));
  // The delay takes 30 of the 45 frames so far, leaving 15 of the tween's own 30. It starts from
  // 10.1, where the node was put during the delay, so three quarters of the way is 10.1 + 75 =
  // 85.1.
  game.Step(35);
  EXPECT_NEAR(x(), 85.1f, 0.01f) << "out-quad covers three quarters in half the time";
  game.Step(14);
  EXPECT_TRUE(tween.isActive());
  game.Step();
  EXPECT_EQ(node.position(), Vec3(110.1f, 7, 3));
  EXPECT_THAT(notes, ElementsAre("done"));
  EXPECT_EQ(Tweens::liveCount(), 0);
  // A handle outlives its tween: these calls on a finished one, and on an empty one, must pass
  // without effect.
  tween.SetLoops(2).Play().Complete();
  Tween().Append(tween).Kill();
}

TEST_F(TweenTest, FollowsTheTimeScale) {
  SlideTo(60, 1);
  Time::SetScale(0.25f);
  // Forty frames at a quarter of the speed are a sixth of a second, hence 10 of 60.
  game.Step(40);
  EXPECT_NEAR(x(), 10, 0.01f);
}

TEST_F(TweenTest, NeverRunsOnceItsOwnerIsDestroyed) {
  Node& doomed = Scene::CreateNode("Doomed");
  Tweens::Fade(doomed.Add<SpriteRenderer>(), 0, 0.1f).OnComplete(Note("fade"));
  Tweens::Delay(0.1f, doomed.Owned([this] { notes.push_back("delay"); }));
  Tweens::Sequence(node)
      .Append(Tweens::Scale(doomed, 2, 0.1f).OnComplete(Note("step")))
      .OnComplete(Note("survivor"));
  doomed.Destroy();
  game.Step();
  // What remains is the sequence, which belongs to the living node. It loses its step but still
  // completes.
  EXPECT_EQ(Tweens::liveCount(), 1);
  game.Run(1);
  EXPECT_THAT(notes, ElementsAre("survivor"));
}

TEST_F(TweenTest, SequenceKeepsItsOrderInEveryPassEvenWithinOneFrame) {
  for (const float scale : {1.f, 100.f}) {
    notes.clear();
    Time::SetScale(scale);
    Tweens::Sequence(node)
        .AppendCallback(Note("a"))
        .Append(SlideTo(10, 0.1f).OnComplete(Note("b")))
        .Join(Tweens::Rotate(node, 90, 0.2f).OnComplete(Note("c")))
        .AppendInterval(0.1f)
        .Append(SlideTo(-5, 0))
        .AppendCallback(Note("d"))
        .SetLoops(2)
        .OnComplete(Note("end"));
    // One pass lasts 0.2 + 0.1 seconds, so two take 36 frames. At scale 100 a single frame covers
    // more than both, and the callbacks must still come in the same order.
    game.Step(scale == 1 ? 36 : 1);
    EXPECT_THAT(notes, ElementsAre("a", "b", "c", "d", "a", "b", "c", "d", "end"));
    EXPECT_EQ(x(), -5);
  }
}

TEST_F(TweenTest, SeeksBothWaysWithoutPlayingOrCallingBack) {
  const Tween sequence =
      Tweens::Sequence(node).Append(SlideTo(10, 1)).AppendCallback(Note("middle")).Append(SlideTo(30, 1));
  // Times past the end are clamped: 9 gives the final 30. The steps after each seek show that the
  // sequence does not play on by itself.
  for (const auto& [time, expected] : {std::pair{1.5f, 20.f}, {9, 30}, {0.5f, 5}, {1.75f, 25}, {0, 0}}) {
    sequence.Seek(time);
    game.Step(3);
    EXPECT_NEAR(x(), expected, 0.001f) << time;
  }
  EXPECT_TRUE(notes.empty());
  sequence.Complete();
  EXPECT_EQ(x(), 30);
  EXPECT_THAT(notes, ElementsAre("middle"));
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilledById) {
  SlideTo(30, 0.5f).SetLoops(Tween::kForever).SetId("RED").OnComplete(Note("done"));
  // Ten loops of 30 frames leave 10 frames of the eleventh, a third of the way to 30.
  game.Step(310);
  Tweens::Kill("RED");
  game.Step(5);
  EXPECT_NEAR(x(), 10, 0.01f);
  EXPECT_TRUE(notes.empty());
}

TEST_F(TweenTest, CallbacksMayKillStartCompleteAndThrow) {
  const Tween suicidal = Tweens::Sequence(node);
  suicidal.AppendCallback(Unowned([suicidal] { suicidal.Kill(); })).AppendCallback(Note("killed"));
  const Tween hasty = SlideTo(10, 5).OnComplete(Note("hasty"));
  hasty.OnUpdate(Unowned([hasty] { hasty.Complete(); }));
  Tweens::Delay(0, [] { throw Error("broken"); });
  Tweens::Delay(0, Unowned([this] {
                  // Starting many tweens from within a callback makes the set of live tweens grow
                  // while it is being updated.
                  for (int i = 0; i < 100; ++i) Tweens::Delay(0, nullptr);
                  Tweens::Delay(0, Note("child"));
                }));
  game.Step(2);
  EXPECT_THAT(notes, ElementsAre("hasty", "child"));
  EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("broken")));
  EXPECT_EQ(Tweens::liveCount(), 0);
}

}  // namespace
}  // namespace df
