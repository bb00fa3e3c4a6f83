/*
 * Turns blocking backend calls into requests that return at once: each is copied into a task for
 * the worker, which makes the call and then runs the callback on its own thread. A failed call
 * becomes an empty or false answer, or for the start-up check its message. Listeners run beside
 * the worker on a thread each and share the backend with it. Tasks and listeners use a bare
 * pointer to this object or its backend, so the backend is declared first and destroyed last.
 */
#include "online/database/Database.h"

#include "core/utility/Json.h"
#include "engine/Engine.h"
#include "engine/base/Error.h"
#include "online/Environment.h"
#include "online/database/EmbeddedBackend.h"
#include "online/database/HostedBackend.h"
#include "online/database/Http.h"

namespace df {
namespace {

constexpr std::chrono::milliseconds kFirstRetry{250};
constexpr std::chrono::milliseconds kLongestRetry{30000};

/// Being offline is no fault of the game's, so failures are only warnings; a hostile answer is an error.
template <class Work>
bool Attempt(std::string_view what, const std::stop_token& stop, Work work) {
  try {
    work();
    return true;
  } catch (const TooDeepJson& hostile) {
    // A stop makes a blocked call give up by throwing, so what fails after one is not logged.
    if (!stop.stop_requested()) Log::Error("Database {} failed: {}", what, hostile.what());
    return false;
  } catch (const std::exception& failure) {
    if (!stop.stop_requested()) Log::Warning("Database {} failed: {}", what, failure.what());
    return false;
  }
}

// Called inside Attempt, so a bad key is logged and answered with false before the backend is
// reached.
void RequireValidKey(const std::string& key) {
  if (!Database::IsValidKey(key)) throw Error("that is not the key of one record");
}

// A server that asks to be left alone for a while is, for at least that long.
void KeepWatching(Backend& backend, const Query& query, const Backend::Listener& listener,
                  const Database::Lost& lost, const std::stop_token& stop) {
  auto retry = kFirstRetry;
  do {
    const auto connectedAt = std::chrono::steady_clock::now();
    std::chrono::milliseconds asked{0};
    // The wait is noted here, then the refusal goes on to Attempt to be logged. A Watch that
    // returns without throwing is tried again all the same.
    Attempt("listener", stop, [&] {
      try {
        backend.Watch(query, listener, stop);
      } catch (const Http::Refused& refused) {
        asked = refused.retryAfter;
        throw;
      }
    });
    if (lost && !stop.stop_requested()) lost();
    // A connection that held for over 30 s starts the waits afresh. This comes before the server's
    // wait is applied, which would otherwise be lost.
    if (std::chrono::steady_clock::now() - connectedAt > kLongestRetry) retry = kFirstRetry;
    retry = std::max(retry, asked);
  } while (SleepUnlessStopped(std::exchange(retry, std::min(retry * 2, kLongestRetry)), stop));
}

}  // namespace

std::unique_ptr<Backend> Database::ChooseBackend() {
  const std::string url = Environment::Get(Environment::kDatabaseUrl);
  if (url.empty()) return std::make_unique<EmbeddedBackend>(Engine::options().dataFolder / "ranking.db");
  return std::make_unique<HostedBackend>(url, Environment::Get(Environment::kDatabaseToken));
}

bool Database::IsValidKey(std::string_view key) {
  // Bytes are compared unsigned, so those of UTF-8 text, from 0x80 up, do not count as control
  // characters.
  return !key.empty() && key.size() <= kLongestKey && key.find_first_of(".$#[]/") == std::string_view::npos &&
         std::ranges::none_of(key, [](unsigned char c) { return c < ' ' || c == 0x7f; });
}

void Database::Check(const std::function<void(std::string)>& answer) {
  _worker.Post([=, this](const std::stop_token& stop) {
    std::string problem;
    try {
      _backend->Prepare(stop);
    } catch (const std::exception& failure) {
      if (stop.stop_requested()) return;
      problem = failure.what();
    }
    answer(problem);
  });
}

void Database::Read(const Query& query, const std::function<void(std::optional<Snapshot>)>& answer) {
  _worker.Post([=, this](const std::stop_token& stop) {
    // Stays without a value only when the read fails; a query that matches nothing answers with an
    // empty list.
    std::optional<Snapshot> snapshot;
    Attempt("read", stop, [&] { snapshot = _backend->Read(query, stop); });
    answer(std::move(snapshot));
  });
}

void Database::Keys(const std::string& collection,
                    const std::function<void(std::optional<std::vector<std::string>>)>& answer) {
  _worker.Post([=, this](const std::stop_token& stop) {
    std::optional<std::vector<std::string>> keys;
    Attempt("read", stop, [&] { keys = _backend->Keys(collection, stop); });
    answer(std::move(keys));
  });
}

void Database::Push(const std::string& collection, const Json& value,
                    const std::function<void(std::optional<std::string>)>& answer) {
  _worker.Post([=, this](const std::stop_token& stop) {
    std::optional<std::string> key;
    Attempt("write", stop, [&] { key = _backend->Push(collection, value, stop); });
    answer(std::move(key));
  });
}

void Database::Replace(const std::string& collection, const Record& record, const Done& done) {
  _worker.Post([=, this](const std::stop_token& stop) {
    done(Attempt("update", stop, [&] {
      RequireValidKey(record.key);
      _backend->Replace(collection, record, stop);
    }));
  });
}

void Database::Remove(const std::string& collection, const std::string& key, const Done& done) {
  _worker.Post([=, this](const std::stop_token& stop) {
    const bool removed = Attempt("removal", stop, [&] {
      RequireValidKey(key);
      _backend->Remove(collection, key, stop);
    });
    if (done) done(removed);
  });
}

Database::ListenerId Database::Listen(const Query& query, const Backend::Listener& listener,
                                      const Lost& lost) {
  // Ids count up from 1 and are not reused. The first report may arrive before this returns.
  _listeners[++_lastListener] = std::jthread(
      [=, this](const std::stop_token& stop) { KeepWatching(*_backend, query, listener, lost, stop); });
  return _lastListener;
}

void Database::Unlisten(ListenerId id) {
  // Taking the entry out keeps the thread alive beyond the map; an unknown or already removed id
  // ends here.
  auto entry = _listeners.extract(id);
  if (!entry) return;
  entry.mapped().request_stop();
  // The worker does the waiting, so that the frame does not.
  _worker.Post(
      [thread = std::make_shared<std::jthread>(std::move(entry.mapped()))](auto) { thread->join(); });
}

}  // namespace df
