/*
 * Records analytics events in the background. Send queues an event on the Outlet's worker, and the
 * task hands it to Deliver, which posts it as JSON when an address is configured and otherwise
 * adds a row to a local SQLite file. AnalyticsManager uses the shared client directly.
 */
#include "online/AnalyticsManager.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "online/Environment.h"
#include "online/database/EmbeddedBackend.h"
#include "online/database/Http.h"
#include "online/database/Worker.h"

namespace df {

struct AnalyticsClient::Outlet {
  void Deliver(const AnalyticsEvent& event, const std::stop_token& stop) {
    Json parameters = Json::object();
    // An event without a parameter still carries an empty object.
    if (event.parameter) parameters[event.parameter->name] = event.parameter->value;
    if (url.empty()) return Store(event.name, parameters);
    Http::Send({"POST", url, ToText({{"name", event.name}, {"parameters", parameters}})}, stop);
  }

  void Store(const std::string& name, const Json& parameters) {
    // Events are only ever added, so a damaged file is not read again.
    if (!store) {
      SetAsideIfDamaged(file);
      store =
          OpenSharedStore(file, "CREATE TABLE IF NOT EXISTS events(time TEXT, name TEXT, parameters TEXT)");
    }
    SQLite::Statement insert(*store, "INSERT INTO events VALUES(datetime(), ?, ?)");
    insert.bind(1, name);
    insert.bind(2, ToText(parameters));
    insert.exec();
  }

  const std::string url = Environment::Get(Environment::kAnalyticsUrl);
  const std::filesystem::path file = Engine::options().dataFolder / "analytics.db";
  std::unique_ptr<SQLite::Database> store;
  // Declared last and so destroyed first, while the address, path and store that its tasks reach
  // through a raw pointer still exist.
  Worker worker;
};

AnalyticsClient::AnalyticsClient() : _outlet(std::make_unique<Outlet>()) {}

AnalyticsClient::~AnalyticsClient() = default;

void AnalyticsClient::Send(AnalyticsEvent event) {
  _outlet->worker.Post([outlet = _outlet.get(), event = std::move(event)](const std::stop_token& stop) {
    try {
      outlet->Deliver(event, stop);
    } catch (const std::exception& failure) {
      // A delivery cut short by a requested stop is dropped without a warning.
      if (!stop.stop_requested())
        Log::Warning("The event \"{}\" was dropped: {}", event.name, failure.what());
    }
  });
}

void AnalyticsManager::PlayerDie(int stage) {
  // Death on stage 3 is sent with the parameters {"stage": 3}.
  Service<AnalyticsClient>().Send({"PlayerDie", {{"stage", stage}}});
}

AdvertisingManager& AdvertisingManager::Instance() {
  return Service<AdvertisingManager>();
}

}  // namespace df
