#include "playthrough/Playthrough.h"

#include <fmt/ranges.h>

#include <array>
#include <ostream>
#include <random>
#include <set>
#include <thread>

#include "battle/Game.h"
#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "data/save/GameManager.h"
#include "engine/base/Time.h"
#include "engine/ui/Text.h"
#include "online/screens/RankingPanel.h"
#include "online/screens/RankingRegisterPanel.h"
#include "playthrough/Bot.h"
#include "playthrough/ClockAccount.h"
#include "playthrough/Framing.h"
#include "playthrough/LabVisit.h"
#include "support/Harness.h"
#include "units/equipment/EquipmentManager.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr int kFramesPerMinute = 60 * Time::kFramesPerSecond;
/// The bot gives up after this long on a cleared stage, on any one stage, or without reaching a new one.
constexpr int kExitPatience = 2 * kFramesPerMinute;
constexpr int kStagePatience = 6 * kFramesPerMinute;
constexpr int kOverallPatience = 20 * kFramesPerMinute;
/// The fade is over by then, and the fight is on.
constexpr int kFramesBeforePicture = 3 * Time::kFramesPerSecond;
constexpr int kLongestSitting = 4 * kFramesPerMinute;
/// Values that only a few items carry; the diary says which of them the gear it wore held.
constexpr std::array kRareValues{
    "KillHpPer",      "StageClearHealPer", "StageClearEnergy", "IgnoreCanShoot",
    "ReviveChance",   "HealRatio",         "DelayedHealPer",   "ShieldRatio",
    "NoShieldAtkPer", "DamageRatio",       "AddDamageHpPer",   "HitShieldHealPer",
    "HpRatio",        "NoArrowDamage",     "WallPiercing",     "DoubleDiagonalArrow"};
constexpr int kFramesBetweenGearNotes = 30;
/// The ranking asks its database, which answers in real time.
constexpr int kRankingPatience = 10 * Time::kFramesPerSecond;

/// One game from launch to the goal, with the notes and pictures taken on the way.
class Attempt {
 public:
  Attempt(const PlaythroughOptions& options, std::ostream& diary)
      : _options(options), _diary(diary), _game(options.seed), _whim(options.seed), _taste(options.seed) {
    if (options.timed) _game.WatchFrames([this](double seconds) { TimeFrame(seconds); });
  }

  PlaythroughResult Play() {
    try {
      Launch();
      while (!_result.arrived && !IsStuck()) {
        _clock.Before(*Scene_Game::Instance);
        _bot->Act();
        _clock.After(*Scene_Game::Instance, _bot->pursuit());
        TakeNotes();
        if (_result.quits < _options.quits && Frame() > _quitAt) QuitAndResume();
      }
    } catch (const Error& error) {
      Log::Error("The bot cannot go on: {}", error.what());
    }
    if (!_result.arrived) _diary << "found no way on from stage " << _result.stage << '\n';
    _result.worn.assign(_taste.worn().begin(), _taste.worn().end());
    _diary << "wore " << fmt::format("{}", fmt::join(_result.worn, " ")) << '\n';
    _diary << "carried " << fmt::format("{}", fmt::join(_carried, " ")) << '\n';
    TakePicture("last");
    if (_options.framing) _result.framing = _framing.Report();
    if (_options.clock) _result.clock = _clock.Report();
    _result.leastCountdown = _clock.Least();
    _result.errors = _game.TakeErrors();
    return _result;
  }

 private:
  /// A frame in which a scene or a stage's map was loaded counts as a load.
  void TimeFrame(double seconds) {
    const Scene_Game* hub = Scene_Game::Instance;
    const ObjectId map = hub && hub->stage ? hub->stage->map.id() : ObjectId();
    const bool loaded = std::exchange(_timedMap, map) != map || std::exchange(_timedHub, hub) != hub;
    (loaded ? _result.loadTimes : _result.frameTimes).push_back(static_cast<float>(seconds * 1000));
  }

  /// Counted through every launch.
  std::int64_t Frame() const { return _earlierFrames + Time::frame(); }

  void Launch() {
    _game.LoadScene("Scene_Game");
    if (!Scene_Game::Instance) throw Error("the game scene did not load");
    _bot.emplace(_game, _taste, _options.stranger);
    _quitAt = Frame() + static_cast<std::int64_t>(_whim() % kLongestSitting);
  }

  void QuitAndResume() {
    _owned.clear();
    const SaveData before = GameManager::Get().data.saveData;
    _diary << "quit on stage " << _result.stage << '\n';
    ++_result.quits;
    _earlierFrames = Frame();
    _earlierDeaths = _result.deaths;
    _game.Restart();
    Launch();
    while (Game::Instance->IsLobby() && !IsStuck()) _bot->Act();

    if (const int energy = Scene_Game::Instance->energy; energy < before.energy)
      Log::Error("Of {} energy, {} is left after resuming", before.energy, energy);
    for (const EquipmentData& item : before.equipmentDatas) {
      if (!EquipmentManager::Instance().Has(item.id)) Log::Error("Item {} is gone after resuming", item.id);
    }
    _advancedAt = Frame();
  }

  bool IsStuck() const {
    return Frame() > std::max(_enteredAt, _contestedAt) + kExitPatience ||
           Frame() > _enteredAt + kStagePatience || Frame() > _advancedAt + kOverallPatience;
  }

  void TakeNotes() {
    const Scene_Game& hub = *Scene_Game::Instance;
    if (_options.framing && _framing.Note(hub, Frame() - std::exchange(_framedAt, Frame())) &&
        !std::exchange(_picturedCover, true))
      TakePicture("covered");
    _result.frames = Frame();
    if (!hub.stage) return;
    if (const int deaths = _earlierDeaths + _bot->deaths(); std::exchange(_result.deaths, deaths) != deaths)
      _diary << "lost on stage " << _result.stage << '\n';
    if (const bool out = hub.lifeTimer <= 0; std::exchange(_outOfTime, out) != out && out)
      _diary << "time ran out on stage " << hub.stage->id << '\n';
    if (std::exchange(_map, hub.stage->map.id()) != hub.stage->map.id()) NoteNewStage(hub);
    if (Frame() > _enteredAt + kFramesBeforePicture && !std::exchange(_pictured, true)) TakePicture("stage");
    if (std::exchange(_alive, hub.player->live) && !_alive) TakePicture("death");

    if (Frame() % kFramesBetweenGearNotes == 0) NoteGear();

    _result.lastClearedStage = hub.lastClearedStageId;
    if (!hub.stage->cleared) _contestedAt = Frame();
    if (GameManager::Get().data.saveData.rankingRegistered && !_result.ended) SeeTheRanking();
    _result.arrived = _result.ended || (_options.until && _result.stage >= *_options.until);
  }

  /// After its time is registered, the ranking opens; the bot waits for its own row there.
  void SeeTheRanking() {
    const RankingPanel& ranking = *Scene_Game::Instance->rankingRegisterPanel->rankingPanel;
    const float record = GameManager::Get().data.saveData.clearRecord;
    const auto shown = [&] {
      return ranking.isActiveAndEnabled() && ranking.myRankingItem->node().active() &&
             ranking.myRankingItem->scoreText->text == FormatClearTime(record);
    };
    for (int frame = 0; frame < kRankingPatience && !shown(); ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      _game.Step();
    }
    _result.ended = true;
    if (!shown()) return Log::Error("The ranking does not show the time {} that was registered", record);
    _diary << fmt::format("ranking: {} {} {}", ranking.myRankingItem->numText->text,
                          ranking.myRankingItem->nameText->text, ranking.myRankingItem->scoreText->text)
           << std::endl;
    TakePicture("ranking");
  }

  void NoteGear() {
    const EquipmentManager& items = EquipmentManager::Instance();
    for (const char* key : kRareValues) {
      if (items.HasValue(key) && !std::ranges::count(_carried, key)) _carried.emplace_back(key);
    }
    // Within a launch, only an item that uses another up takes an item away.
    std::set<int> owned;
    for (const BaseEquipment* item : items.GetAll()) owned.insert(item->id);
    const bool lost = !std::ranges::includes(owned, _owned);
    if (lost && !std::ranges::count(_carried, "Consume")) _carried.emplace_back("Consume");
    _owned = std::move(owned);
  }

  void NoteNewStage(const Scene_Game& hub) {
    _result.stage = hub.stage->id;
    _enteredAt = Frame();
    _pictured = _picturedCover = false;
    if (_result.stage > _furthestStage) {
      _furthestStage = _result.stage;
      _advancedAt = Frame();
    }
    _diary << fmt::format("{:5} s  stage {:3}  hp {:3}/{}  countdown {:3.0f}  energy {}",
                          Frame() / Time::kFramesPerSecond, _result.stage, hub.player->hp, hub.player->maxHp,
                          hub.lifeTimer, hub.energy)
           << std::endl;
  }

  void TakePicture(std::string_view subject) {
    if (!_options.shots) return;
    std::filesystem::create_directories(*_options.shots);
    _game.Screenshot(*_options.shots / fmt::format("{:06}-{}-{}.png", Frame(), subject, _result.stage));
  }

  const PlaythroughOptions& _options;
  std::ostream& _diary;
  Harness _game;
  std::optional<Bot> _bot;
  /// Apart from the game's own dice, which a launch rolls anew.
  std::mt19937_64 _whim;
  /// Outlives a relaunch, as a person's memory does.
  GearTaste _taste;
  PlaythroughResult _result;
  std::vector<std::string> _carried;
  std::set<int> _owned;
  Framing _framing;
  ClockAccount _clock;

  ObjectId _map, _timedMap;
  const Scene_Game* _timedHub = nullptr;
  int _furthestStage = 0;
  std::int64_t _enteredAt = 0, _contestedAt = 0, _advancedAt = 0;
  std::int64_t _earlierFrames = 0, _quitAt = 0, _framedAt = 0;
  int _earlierDeaths = 0;
  bool _pictured = false;
  /// Of the first moment on a stage when the player or its target stands under the interface.
  bool _picturedCover = false;
  /// The countdown stood at 0 when last looked at.
  bool _outOfTime = false;
  bool _alive = true;
};

}  // namespace

PlaythroughResult PlayThrough(const PlaythroughOptions& options, std::ostream& diary) {
  return Attempt(options, diary).Play();
}

}  // namespace df
