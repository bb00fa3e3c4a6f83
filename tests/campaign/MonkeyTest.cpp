#include <gmock/gmock.h>

#include <cstdlib>
#include <random>

#include "support/BattleFixture.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

/// Does what no player means to: taps and drags anywhere, leans on keys, resizes the window and quits.
class Monkey {
 public:
  Monkey(BattleHarness& game, int seed) : _game(game), _dice(seed) {}

  void Act() {
    constexpr Key kKeys[] = {Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::DownArrow,
                             Key::Space,     Key::Return,     Key::Escape};
    const int roll = Below(1000);
    if (roll < 400) {
      _game.Click(Anywhere());
    } else if (roll < 550) {
      const Vec2 from = Anywhere();
      _game.Drag(from, Anywhere());
    } else if (roll < 950) {
      const Key key = kKeys[Below(std::size(kKeys))];
      _game.Hold(key);
      _game.Step(1 + Below(30));
      _game.Release(key);
    } else if (roll < 980) {
      _game.Click(_window - Vec2(40));  // the pause button
    } else if (roll < 997) {
      _window = Vec2{800 + Below(1200), 480 + Below(600)};
      _game.SetWindowSize(_window);
    } else {
      _game.Restart();
      _game.Launch();
      _window = kFirstWindow;
    }
    _game.Step();
  }

 private:
  static constexpr Vec2 kFirstWindow{1280, 720};

  int Below(std::size_t limit) { return static_cast<int>(_dice() % limit); }
  Vec2 Anywhere() { return _window * Vec2{Below(1000), Below(1000)} / 1000.f; }

  BattleHarness& _game;
  std::mt19937 _dice;
  Vec2 _window = kFirstWindow;
};

/// DEEPFLOOR_MONKEY_MOVES makes for a longer run than the everyday one.
int MovesToMake() {
  const char* wish = std::getenv("DEEPFLOOR_MONKEY_MOVES");
  return wish ? std::atoi(wish) : 400;
}

class MonkeyTest : public testing::TestWithParam<int> {};

TEST_P(MonkeyTest, RandomInputLogsNoErrorAndLeavesAGameThatStarts) {
  const int stageId = GetParam();
  BattleHarness game(stageId);
  game.GoToStage(stageId);
  Monkey monkey(game, stageId);
  for (int move = MovesToMake(); move > 0; --move) monkey.Act();

  game.Restart();
  game.StartRun();
  game.Run(1);
  EXPECT_TRUE(game.player().live);
  EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, MonkeyTest, testing::Values(101, 210, 220, 320, 411, 420, 520, 604, 620, 720));

}  // namespace
}  // namespace df
