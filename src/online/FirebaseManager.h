#pragma once

#include "engine/base/Service.h"
#include "online/RankingService.h"

namespace df {

/// The game's ranking and analytics service.
class FirebaseManager : public RankingService {
 public:
  static FirebaseManager& Instance() { return Service<FirebaseManager>(); }
  FirebaseManager() : RankingService(kBoardSize, kCollection) {}
};

/// The maintenance tool's service: its board has no limit, and what it adds goes to a collection for trials.
class FirebaseToolManager : public RankingService {
 public:
  static constexpr char kTrialCollection[] = "ranking2";

  static FirebaseToolManager& Instance() { return Service<FirebaseToolManager>(); }
  FirebaseToolManager() : RankingService(std::nullopt, kTrialCollection) {}

  /// Does nothing: records are removed only from the tool's screen.
  void RemoveScore(const std::string& /*key*/) {}
};

}  // namespace df
