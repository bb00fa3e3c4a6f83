#pragma once

#include <cstdint>
#include <random>
#include <set>

namespace df {

class Hands;
class LabPanel;

/// What the bot likes to wear, drawn from its seed. At each lab it tries on, for every part, an item that it
/// has not worn yet in this run, so that over a few seeds every item is worn; what is left of the purse goes
/// on upgrading what it wears.
class GearTaste {
 public:
  explicit GearTaste(std::uint64_t seed) : _dice(seed) {}

  /// Does what the open lab's tutorial asks, changes and upgrades the gear, and closes the lab.
  void VisitLab(const LabPanel& lab, Hands& hands);

  /// Every item that it has put on, in this run and before a relaunch.
  const std::set<int>& worn() const { return _worn; }

 private:
  void TryOnSomethingNew(const LabPanel& lab, Hands& hands);
  void SpendTheRest(const LabPanel& lab, Hands& hands);
  void NoteWhatIsWorn();

  std::mt19937_64 _dice;
  std::set<int> _worn;
};

}  // namespace df
