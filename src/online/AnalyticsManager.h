#pragma once

#include <memory>
#include <optional>
#include <string>

namespace df {

struct AnalyticsEvent {
  struct Parameter {
    std::string name;
    int value = 0;
  };

  std::string name;
  std::optional<Parameter> parameter;
};

/// Where analytics events go: into "analytics.db" in the data folder or, when DEEPFLOOR_ANALYTICS_URL is set,
/// to that address as JSON. Sending never blocks, may be done from any thread, and fails quietly.
class AnalyticsClient {
 public:
  AnalyticsClient();
  ~AnalyticsClient();

  void Send(AnalyticsEvent event);

 private:
  struct Outlet;
  std::unique_ptr<Outlet> _outlet;
};

/// The analytics channel that does not wait for the ranking service to connect.
struct AnalyticsManager {
  static void PlayerDie(int stage);
};

/// The place for advertising, which the game does not show.
struct AdvertisingManager {
  static AdvertisingManager& Instance();
};

}  // namespace df
