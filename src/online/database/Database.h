#pragma once

#include <map>
#include <memory>

#include "online/database/Backend.h"
#include "online/database/Worker.h"

namespace df {

/// The realtime database client. No call blocks: every answer arrives on a worker thread, and a failure is
/// logged and answered with nothing or false. Calls are made from the main thread.
class Database {
 public:
  using ListenerId = int;
  using Done = std::function<void(bool succeeded)>;
  /// Runs each time a listener's connection has ended, before it is tried again.
  using Lost = std::function<void()>;

  explicit Database(std::unique_ptr<Backend> backend) : _backend(std::move(backend)) {}

  /// The hosted database when DEEPFLOOR_DATABASE_URL is set, else the embedded one in the data folder.
  static std::unique_ptr<Backend> ChooseBackend();
  /// Whether `key` names one record, and so cannot reach another path or a whole collection.
  static bool IsValidKey(std::string_view key);

  /// Whether the records can be reached at all; no server is asked. The answer is empty when they can, and
  /// otherwise says why not.
  void Check(const std::function<void(std::string problem)>& answer);
  void Read(const Query& query, const std::function<void(std::optional<Snapshot>)>& answer);
  void Keys(const std::string& collection,
            const std::function<void(std::optional<std::vector<std::string>>)>& answer);
  void Push(const std::string& collection, const Json& value,
            const std::function<void(std::optional<std::string> key)>& answer);
  void Replace(const std::string& collection, const Record& record, const Done& done);
  void Remove(const std::string& collection, const std::string& key, const Done& done = {});

  /// Reports the query's result and every change of it, reconnecting as often as it takes. What it reported
  /// last is not known to hold once `lost` has run, until it reports again.
  ListenerId Listen(const Query& query, const Backend::Listener& listener, const Lost& lost = {});
  /// A report that is under way may still arrive.
  void Unlisten(ListenerId id);

 private:
  std::unique_ptr<Backend> _backend;
  Worker _worker;
  std::map<ListenerId, std::jthread> _listeners;
  ListenerId _lastListener = 0;
};

}  // namespace df
