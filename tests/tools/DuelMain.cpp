// Measures what gear does in two fixed fights, so that items can be weighed against each other. Each build
// fights one still enemy, and then four standing close together, in the arena for half a minute with the
// trigger held and the laser pressed whenever it may be; the program prints the damage per second dealt in
// each fight, and the health a second that the player got back while he took a blow of 10 a second at half
// health.
//
// With --random N it draws N builds of one item for each part at the level given by --level (10 unless said),
// from the seed, and prints how the strongest of them compare with the median: a build far above it is one
// that flattens every fight.
//
// Late in a run the player owns more than he wears, and has gathered energy since the lab: --crafted N has
// him own N crafted parts in all (those of the build among them, the rest in the order of the table), and
// --energy N gives him N energy gathered since the lab, for the parts that count either.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <stdexcept>

#include "data/tables/ResourceEquipment.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "support/BattleFixture.h"
#include "units/equipment/BaseEquipment.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

constexpr const char* kUsage = R"(usage: duel [--seconds S] [--seed N] [--crafted C] [--energy E] BUILD...
       duel [--seconds S] [--seed N] [--crafted C] [--energy E] --random COUNT [--level L] [--top K]
A build is item ids with their levels, such as "1201:10 1306:10"; "-" is the nail gun alone. S lies
between 0 and 3600; L between 1 and 10; C is the crafted parts owned in all, E the energy gathered since
the lab, both 0 or more.
)";

constexpr float kMaxSeconds = 3600;
constexpr int kMaxLevel = 10;

constexpr Vec2 kEnemies[] = {{90, 0}, {115, 25}, {115, -25}, {140, 0}};
constexpr int kEnemyHp = 100'000'000;
/// The blow the player takes once a second, to show what heals.
constexpr int kBlow = 10;
constexpr float kLaserPress = 2;
constexpr float kChargeHold = 1.2f;

struct Gear {
  int id;
  int level;
};

/// What the player has beside the build.
struct Late {
  int crafted = 0;
  int energy = 0;
};

/// The parts that the lab can craft, in the order of the table.
std::vector<const ResourceEquipment*> CraftableParts() {
  ResourceEquipment::Load();
  std::vector<const ResourceEquipment*> parts;
  for (const ResourceEquipment* row : ResourceEquipment::GetAll()) {
    if (row->part != ResourceEquipment::Part::None && !row->instant &&
        row->equipType == ResourceEquipment::EquipType::Item && !row->IsBossOnly())
      parts.push_back(row);
  }
  return parts;
}

std::string WriteBuild(const std::vector<Gear>& build) {
  std::string text;
  for (const Gear& gear : build) text += fmt::format("{}{}:{}", text.empty() ? "" : " ", gear.id, gear.level);
  return text.empty() ? "-" : text;
}

std::vector<Gear> ReadBuild(const std::string& text) {
  std::vector<Gear> build;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (word == "-") continue;
    const auto colon = word.find(':');
    build.push_back({std::stoi(word.substr(0, colon)),
                     colon == std::string::npos ? 10 : std::stoi(word.substr(colon + 1))});
  }
  return build;
}

class Duel : public BattleHarness {
 public:
  explicit Duel(std::uint64_t seed) : BattleHarness(seed) {}

  struct Outcome {
    double damagePerSecond;
    double healPerSecond;
  };

  Outcome Fight(const std::vector<Gear>& build, float seconds, int enemyCount, Late late) {
    EnterArena();
    stage().cleared = false;
    for (const Gear& gear : build) Equip(gear.id, gear.level);
    OwnCraftedParts(late.crafted);
    hub().energySum = late.energy;
    player().SetHp(player().maxHp / 2);
    std::vector<EnemyUnit*> enemies;
    for (const Vec2& at : std::span(kEnemies).first(enemyCount)) {
      EnemyUnit& enemy = SpawnEnemy(kDummy, at);
      enemy.hp = enemy.maxHp = kEnemyHp;
      enemies.push_back(&enemy);
    }
    hub().CheckTarget();
    Step();

    const bool charges = EquipmentManager::Instance().HasValue("ChargeAttack");
    const bool laser = EquipmentManager::Instance().HasValue("Laser");
    const int frames = static_cast<int>(seconds * Time::kFramesPerSecond);
    long healed = 0;
    for (int frame = 0; frame < frames; ++frame) {
      const float at = static_cast<float>(frame) / Time::kFramesPerSecond;
      if (!charges || std::fmod(at, kChargeHold + 0.1f) < kChargeHold) {
        Hold(Key::Space);
      } else {
        Release(Key::Space);
      }
      if (laser && std::fmod(at, kLaserPress) < 1.f / Time::kFramesPerSecond) hub().OnClickLaser();
      if (frame % Time::kFramesPerSecond == 0) {
        // Recoil would walk him out of range.
        player().SetPosition({0, 0}, true);
        player().SetHp(player().maxHp / 2);
        player().Damaged({.value = kBlow}, nullptr);
      }
      const int before = player().hp;
      hub().RefillTimer();
      Step();
      healed += std::max(player().hp - before, 0);
    }
    Release(Key::Space);
    long dealt = 0;
    for (const EnemyUnit* enemy : enemies) dealt += enemy->maxHp - enemy->hp;
    return {static_cast<double>(dealt) / seconds, static_cast<double>(healed) / seconds};
  }

 private:
  /// Crafted parts in the pack, not worn, until he owns `count` crafted parts in all.
  static void OwnCraftedParts(int count) {
    EquipmentManager& items = EquipmentManager::Instance();
    const auto crafted = [&] {
      return std::ssize(items.GetAll([](const BaseEquipment& item) { return item.level > 0; }));
    };
    for (const ResourceEquipment* row : CraftableParts()) {
      if (crafted() >= count) break;
      if (!items.Has(row->id)) items.LoadData({{row->id, std::max(row->defaultLevel, 1), false}});
    }
  }
};

constexpr ResourceEquipment::Part kParts[] = {ResourceEquipment::Part::FrontA,
                                              ResourceEquipment::Part::FrontB, ResourceEquipment::Part::Back,
                                              ResourceEquipment::Part::Top, ResourceEquipment::Part::Bottom};

/// One item of each part, each drawn evenly among the items that the lab can craft for that part.
std::vector<std::vector<Gear>> DrawBuilds(int count, int level, std::uint64_t seed) {
  // The table is read through a game of its own.
  const Duel reader(seed);
  std::vector<std::vector<int>> choices;
  for (const auto part : kParts) {
    std::vector<int>& ids = choices.emplace_back();
    for (const ResourceEquipment* row : CraftableParts()) {
      if (row->part == part) ids.push_back(row->id);
    }
  }
  std::mt19937_64 draw(seed);
  std::vector<std::vector<Gear>> builds(count);
  for (auto& build : builds) {
    for (const auto& ids : choices) {
      if (!ids.empty())
        build.push_back({ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(draw)], level});
    }
  }
  return builds;
}

struct Measured {
  std::string build;
  double one;
  double four;
};

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintTop(std::vector<Measured> measured, double Measured::*fight, double median, int top,
              std::string_view title) {
  std::ranges::sort(measured, std::greater{}, fight);
  std::cout << fmt::format("\n{}: median {:.1f}\n{:<40} {:>9} {:>6}\n", title, median, "build", "dps",
                           "ratio");
  for (const Measured& each : std::span(measured).first(std::min<std::size_t>(top, measured.size()))) {
    std::cout << fmt::format("{:<40} {:9.1f} {:6.2f}\n", each.build, each.*fight, each.*fight / median);
  }
}

int Main(int argc, char** argv) {
  float seconds = 30;
  std::uint64_t seed = 1;
  int randomCount = 0;
  int level = kMaxLevel;
  int top = 5;
  Late late;
  std::vector<std::string> builds;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const bool hasArgument = i + 1 < argc;
    if (word == "--seconds" && hasArgument) {
      seconds = std::stof(argv[++i]);
    } else if (word == "--seed" && hasArgument) {
      seed = std::stoull(argv[++i]);
    } else if (word == "--random" && hasArgument) {
      randomCount = std::stoi(argv[++i]);
    } else if (word == "--level" && hasArgument) {
      level = std::stoi(argv[++i]);
    } else if (word == "--top" && hasArgument) {
      top = std::stoi(argv[++i]);
    } else if (word == "--crafted" && hasArgument) {
      late.crafted = std::stoi(argv[++i]);
    } else if (word == "--energy" && hasArgument) {
      late.energy = std::stoi(argv[++i]);
    } else if (word.starts_with("--")) {
      throw std::invalid_argument(word);
    } else {
      builds.push_back(word);
    }
  }
  // A fight of no time has no rate, and one of years would count more frames than an int holds.
  if (!(seconds > 0 && seconds <= kMaxSeconds) || level < 1 || level > kMaxLevel || top < 1 ||
      randomCount < 0 || late.crafted < 0 || late.energy < 0 || (builds.empty() == (randomCount == 0)))
    throw std::invalid_argument("options");

  // One game at a time: each fight has a game of its own.
  const auto fight = [&](const std::vector<Gear>& build) {
    const double one = Duel(seed).Fight(build, seconds, 1, late).damagePerSecond;
    const double four = Duel(seed).Fight(build, seconds, std::ssize(kEnemies), late).damagePerSecond;
    return Measured{WriteBuild(build), one, four};
  };
  if (randomCount > 0) {
    std::vector<Measured> measured;
    for (const auto& build : DrawBuilds(randomCount, level, seed)) measured.push_back(fight(build));
    std::vector<double> one, four;
    for (const Measured& each : measured) {
      one.push_back(each.one);
      four.push_back(each.four);
    }
    std::cout << fmt::format("{} random builds of level {}, seed {}, {} s a fight, {} crafted, {} energy\n",
                             randomCount, level, seed, seconds, late.crafted, late.energy);
    PrintTop(measured, &Measured::one, Median(one), top, "one enemy");
    PrintTop(measured, &Measured::four, Median(four), top, "four enemies");
    return EXIT_SUCCESS;
  }

  std::cout << fmt::format("{:<28} {:>9} {:>9} {:>7}\n", "build", "dps one", "dps four", "heal/s");
  for (const std::string& build : builds) {
    const auto one = Duel(seed).Fight(ReadBuild(build), seconds, 1, late);
    const auto four = Duel(seed).Fight(ReadBuild(build), seconds, std::ssize(kEnemies), late);
    std::cout << fmt::format("{:<28} {:9.1f} {:9.1f} {:7.2f}\n", build, one.damagePerSecond,
                             four.damagePerSecond, four.healPerSecond);
  }
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace df

int main(int argc, char** argv) {
  // A number that does not read as one, in a build or an option, is a usage error rather than a crash.
  try {
    return df::Main(argc, argv);
  } catch (const std::invalid_argument&) {
  } catch (const std::out_of_range&) {
  }
  std::cerr << df::kUsage;
  return EXIT_FAILURE;
}
