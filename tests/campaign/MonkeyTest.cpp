#include <gmock/gmock.h>

#include <cstdlib>
#include <random>

#include "battle/Game.h"
#include "data/save/GameManager.h"
#include "engine/scene/Scene.h"
#include "engine/window/FramePacer.h"
#include "playthrough/Bot.h"
#include "playthrough/LabVisit.h"
#include "support/BattleFixture.h"
#include "units/equipment/EquipmentManager.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

/// Does what no player means to: taps and drags anywhere, leans on keys, pauses, skips, stalls, resizes
/// the window, quits and erases the saved data.
class Monkey {
 public:
  Monkey(BattleHarness& game, int seed) : _game(game), _dice(seed) {}

  int frames() const { return _frames; }

  void Act() {
    constexpr Key kKeys[] = {Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::DownArrow,
                             Key::Space,     Key::Return,     Key::Escape};
    const int roll = Below(1000);
    if (roll < 380) {
      _game.Click(Anywhere());
      _frames += kFramesOfAClick;
    } else if (roll < 530) {
      const Vec2 from = Anywhere();
      _game.Drag(from, Anywhere(), kFramesOfADrag);
      _frames += kFramesOfADrag;
    } else if (roll < 900) {
      const Key key = kKeys[Below(std::size(kKeys))];
      const int held = 1 + Below(30);
      _game.Hold(key);
      Step(held);
      _game.Release(key);
    } else if (roll < 930) {
      _game.Click(_window - Vec2(40));  // the pause button
      _frames += kFramesOfAClick;
    } else if (roll < 960) {
      Stall();
    } else if (roll < 985) {
      _window = Vec2{800 + Below(1200), 480 + Below(600)};
      _game.SetWindowSize(_window);
    } else if (roll < 997) {
      _game.Restart();
      _game.Launch();
      _window = kFirstWindow;
    } else {
      // As the settings' reset button does, in the lobby or in the middle of a run.
      GameManager::Reset();
      Scene::Get().Load("Scene_Game");
    }
    Step(1);
  }

 private:
  static constexpr Vec2 kFirstWindow{1280, 720};
  static constexpr int kFramesOfAClick = 2;
  static constexpr int kFramesOfADrag = 10;

  /// A key and a tap that begin and end while the machine is stuck, and the frames it then catches up.
  void Stall() {
    constexpr Key kKeys[] = {Key::Space, Key::Escape, Key::Return};
    const Key key = kKeys[Below(std::size(kKeys))];
    const Vec2 point = Anywhere();
    _game.Hold(key);
    _game.Touch(0, point);
    _game.Release(key);
    _game.Lift(0, point);
    Step(FramePacer::kMostFramesAtOnce);
  }

  void Step(int frames) {
    _game.Step(frames);
    _frames += frames;
  }

  int Below(std::size_t limit) { return static_cast<int>(_dice() % limit); }
  Vec2 Anywhere() { return _window * Vec2{Below(1000), Below(1000)} / 1000.f; }

  BattleHarness& _game;
  std::mt19937 _dice;
  Vec2 _window = kFirstWindow;
  int _frames = 0;
};

/// DEEPFLOOR_MONKEY_FRAMES makes for a longer run than the everyday one.
int FramesToPlay() {
  const char* wish = std::getenv("DEEPFLOOR_MONKEY_FRAMES");
  return wish ? std::atoi(wish) : 3000;
}

/// A save at the lab of each floor, with the story as far as it has gone there.
struct FloorSave {
  int lab;
  int progress;
};
constexpr FloorSave kFloorSaves[] = {{1, 102},   {110, 111}, {210, 201}, {310, 301},
                                     {410, 401}, {510, 501}, {610, 601}, {720, 615}};
constexpr int kSeedsPerFloor = 2;
/// Time enough for a player to close what is open, walk through a lab or a cleared field, and enter a stage.
constexpr float kSecondsToMoveOn = 180;
constexpr int kEnergySaved = 400;
/// The part for the back that the last field of the first floor always holds, which the lab's tutorial shows.
constexpr int kFirstBackPart = 1300;

std::string Situation1();
void ListShowing(const Node& node, std::string& list, int depth) {
  if (!node.activeInHierarchy() || depth > 4) return;
  if (node.name.find("Panel") != std::string::npos || node.name.find("Popup") != std::string::npos)
    list += node.name + " ";
  for (int i = 0; i < node.childCount(); ++i) ListShowing(node.child(i), list, depth + 1);
}

std::string Situation() {
  std::string showing;
  for (int i = 0; i < Scene::Get().root().childCount(); ++i)
    ListShowing(Scene::Get().root().child(i), showing, 0);
  return Situation1() + " showing " + showing;
}

std::string Situation1() {
  const Scene_Game* hub = Scene_Game::Instance;
  if (!Game::Instance || Game::Instance->IsLobby()) return "in the lobby";
  if (!hub || !hub->hasRun()) return "in the battle screen with no run";
  return fmt::format(
      "on stage {}, {}{}{}, player {}", hub->stage ? hub->stage->id : -1,
      hub->paused() ? "paused" : "not paused", hub->loadingNextStage() ? ", changing stage" : "",
      hub->stage && hub->stage->cleared ? ", cleared" : "", hub->player->live ? "alive" : "dead");
}

class MonkeyTest : public testing::TestWithParam<int> {};

TEST_P(MonkeyTest, RandomInputLogsNoErrorAndLeavesAGameThatStarts) {
  const FloorSave floor = kFloorSaves[GetParam() / kSeedsPerFloor];
  BattleHarness game(GetParam());
  std::vector<EquipmentData> owned{{EquipmentManager::kDefaultWeaponId, 1, true}};
  if (floor.lab > 1) owned.push_back({kFirstBackPart, 0, false});
  game.StartRun({.lastLabStage = floor.lab,
                 .energy = kEnergySaved,
                 .equipmentDatas = owned,
                 .progress = floor.progress});
  Monkey monkey(game, GetParam());
  while (monkey.frames() < FramesToPlay()) monkey.Act();
  EXPECT_THAT(game.TakeErrors(), testing::IsEmpty()) << "after " << monkey.frames() << " frames";

  // Wherever it left the game, a player can go on from there: the bot gets to another stage.
  for (const Key key : {Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::DownArrow}) game.Release(key);
  const auto mapNow = [] {
    const Scene_Game* hub = Scene_Game::Instance;
    return hub && hub->hasRun() && hub->stage ? hub->stage->map.id() : ObjectId();
  };
  const ObjectId leftOn = mapNow();
  GearTaste taste(GetParam());
  Bot bot(game, taste);
  const std::int64_t giveUpAt =
      Time::frame() + std::int64_t{RoundToInt(kSecondsToMoveOn * Time::kFramesPerSecond)};
  while (Time::frame() < giveUpAt && (!mapNow().isSet() || mapNow() == leftOn)) bot.Act();
  EXPECT_TRUE(mapNow().isSet() && mapNow() != leftOn)
      << "the game did not move on from where the monkey left it: " << Situation();
  EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());

  // Whatever it left saved still starts a run that the player can walk in.
  game.Restart();
  game.StartRun();
  game.Run(1);
  ASSERT_TRUE(Scene_Game::Instance && Scene_Game::Instance->hasRun());
  EXPECT_TRUE(game.player().live);
  EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, MonkeyTest, testing::Range(0, int{std::size(kFloorSaves)} * kSeedsPerFloor));

}  // namespace
}  // namespace df
