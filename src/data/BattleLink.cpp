/*
 * Holds the one installed link, which starts as a plain BattleLink so that Get works before
 * Install; installing destroys the previous one.
 */
#include "data/BattleLink.h"

#include "engine/base/Service.h"

namespace df {
namespace {

struct InstalledLink {
  std::unique_ptr<BattleLink> link = std::make_unique<BattleLink>();
};

}  // namespace

BattleLink& BattleLink::Get() {
  return *Service<InstalledLink>().link;
}

void BattleLink::Install(std::unique_ptr<BattleLink> link) {
  Service<InstalledLink>().link = std::move(link);
}

}  // namespace df
