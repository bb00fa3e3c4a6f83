// Measures what gear does in two fixed fights, so that items can be weighed against each other. Each build
// fights one still enemy, and then four standing close together, in the arena for half a minute with the
// trigger held and the laser pressed whenever it may be; the program prints the damage per second dealt in
// each fight, and the health a second that the player got back while he took a blow of 10 a second at half
// health.

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "support/BattleFixture.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

constexpr const char* kUsage = R"(usage: duel [--seconds S] [--seed N] BUILD...
A build is item ids with their levels, such as "1201:10 1306:10"; "-" is the nail gun alone.
)";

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

  Outcome Fight(const std::vector<Gear>& build, float seconds, int enemyCount) {
    EnterArena();
    stage().cleared = false;
    for (const Gear& gear : build) Equip(gear.id, gear.level);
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
};

int Main(int argc, char** argv) {
  float seconds = 30;
  std::uint64_t seed = 1;
  std::vector<std::string> builds;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--seconds" && i + 1 < argc) {
      seconds = std::stof(argv[++i]);
    } else if (word == "--seed" && i + 1 < argc) {
      seed = std::stoull(argv[++i]);
    } else if (word.starts_with("--")) {
      std::cerr << kUsage;
      return EXIT_FAILURE;
    } else {
      builds.push_back(word);
    }
  }
  if (builds.empty()) {
    std::cerr << kUsage;
    return EXIT_FAILURE;
  }
  std::cout << fmt::format("{:<28} {:>9} {:>9} {:>7}\n", "build", "dps one", "dps four", "heal/s");
  for (const std::string& build : builds) {
    const auto one = Duel(seed).Fight(ReadBuild(build), seconds, 1);
    const auto four = Duel(seed).Fight(ReadBuild(build), seconds, std::ssize(kEnemies));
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
