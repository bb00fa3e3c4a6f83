#include "online/LoopbackDatabase.h"

#include <fmt/format.h>
#include <httplib.h>

#include "engine/base/TextCodec.h"

namespace df {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kMoved = "/moved";
constexpr int kFloodPerWrite = 200;

/// "/ranking/k1.json" gives "ranking" and "k1".
std::vector<std::string> Segments(std::string_view path) {
  if (path.starts_with(kMoved)) path.remove_prefix(kMoved.size());
  // A path without ".json" is kept whole, because rfind then gives npos; the keys inside a patch
  // body rely on this.
  const auto pieces = Split(path.substr(0, path.rfind(".json")), "/");
  return {pieces.begin(), pieces.end()};
}

std::string EventText(std::string_view name, const std::string& path, const Json& data) {
  return fmt::format("event: {}\r\ndata: {}\r\n\r\n", name, ToText({{"path", path}, {"data", data}}));
}

/// A put for each record that has gone, and one patch for all that changed.
std::string Changes(const Json& before, const Json& after) {
  // From {k1: 1, k2: 2} to {k2: 3, k3: 4} this gives a put of null at "/k1" and one patch holding
  // k2 and k3. With no difference the result is empty.
  std::string events;
  Json changed;
  for (const auto& old : before.items()) {
    if (!after.contains(old.key())) events += EventText("put", "/" + old.key(), nullptr);
  }
  for (const auto& now : after.items()) {
    if (!before.contains(now.key()) || before[now.key()] != now.value()) changed[now.key()] = now.value();
  }
  return changed.is_null() ? events : events + EventText("patch", "/", changed);
}

}  // namespace

LoopbackDatabase::LoopbackDatabase() {
  Listen();
}

void LoopbackDatabase::Listen() {
  _server = std::make_unique<httplib::Server>();
  const auto serve = [this](const auto& request, auto& response) { Serve(request, response); };
  // Registered before the catch-all handlers because the first matching pattern wins. These posts
  // therefore skip Serve, its counters and its faults.
  _server->Post("/analytics", [this](const httplib::Request& request, httplib::Response&) {
    const std::scoped_lock lock(_mutex);
    _analytics.push_back(request.body);
  });
  _server->Get(".*", serve).Post(".*", serve).Patch(".*", serve).Delete(".*", serve);
  _server->set_keep_alive_max_count(1);
  // The first call takes any free port; later calls bind that same port again, so url() stays
  // valid across GoDown and ComeUp.
  if (_port == 0) {
    _port = _server->bind_to_any_port("127.0.0.1");
  } else if (!_server->bind_to_port("127.0.0.1", _port)) {
    throw std::runtime_error("the loopback port is taken");
  }
  _thread = std::jthread([this] { _server->listen_after_bind(); });
  while (!_server->is_running()) std::this_thread::sleep_for(1ms);
}

void LoopbackDatabase::GoDown() {
  DropStreams();
  _server->stop();
  // The thread runs on _server, so it must have ended before Listen replaces that object.
  // Collections and analytics are untouched and survive the restart.
  _thread.join();
}

void LoopbackDatabase::ComeUp() {
  Listen();
}

LoopbackDatabase::~LoopbackDatabase() {
  // Releases handlers waiting in the Stall loop, which would otherwise keep the server thread from
  // ending.
  fault = Fault::Refuse;
  DropStreams();
  _server->stop();
}

std::string LoopbackDatabase::url() const {
  return fmt::format("http://127.0.0.1:{}", _port);
}

void LoopbackDatabase::Broadcast(std::string event) {
  const std::scoped_lock lock(_mutex);
  // The text goes out as given, so it needs its own event framing. Each stream keeps its own
  // position in this list and starts at the end, so it hears only what is added after it opened.
  _broadcasts.push_back(std::move(event));
}

void LoopbackDatabase::AnswerReadsWith(std::string text) {
  const std::scoped_lock lock(_mutex);
  _cannedAnswer = std::move(text);
}

void LoopbackDatabase::RedirectTo(std::string url, int status) {
  const std::scoped_lock lock(_mutex);
  // An empty url turns redirection off.
  _redirect = std::move(url);
  _redirectStatus = status;
}

void LoopbackDatabase::Seed(const std::string& collection, const Json& records) {
  const std::scoped_lock lock(_mutex);
  for (const auto& record : records.items()) _collections[collection][record.key()] = record.value();
}

std::vector<std::string> LoopbackDatabase::analytics() const {
  const std::scoped_lock lock(_mutex);
  return _analytics;
}

void LoopbackDatabase::Serve(const httplib::Request& request, httplib::Response& response) {
  // Counted before any fault or redirect. A stream client that follows the 307 to "/moved" adds
  // two here and two to streams.
  ++requests;
  while (fault == Fault::Stall) std::this_thread::sleep_for(5ms);
  // The lock lasts only for this if statement, leaving the later branches free to take _mutex
  // themselves.
  if (const std::scoped_lock lock(_mutex); !_redirect.empty() && !request.path.starts_with(kMoved))
    return response.set_redirect(_redirect + request.target, _redirectStatus);
  const bool writes = request.method != "GET";
  const bool stream = request.get_header_value("Accept") == "text/event-stream";
  this->writes += writes;
  this->streams += stream;
  if (request.get_param_value("auth") != kToken || fault == Fault::Refuse ||
      (writes && fault == Fault::RefuseWrites)) {
    response.status = 401;
  } else if (request.method == "DELETE" && fault == Fault::FailRemovals) {
    response.status = 500;
  } else if (stream && fault == Fault::Busy) {
    response.status = 503;
    response.set_header("Retry-After", std::to_string(retryAfter));
  } else if (!writes && !stream && fault == Fault::Trickle) {
    Trickle(request, response);
  } else if (fault == Fault::BrokenJson) {
    // The string and the object are left unclosed, so the body cannot be parsed. A write answered
    // this way is not applied.
    response.set_content("{\"echo\": \"" + request.target, "application/json");
  } else if (!stream) {
    const std::scoped_lock lock(_mutex);
    if (!writes && !_cannedAnswer.empty()) return response.set_content(_cannedAnswer, "application/json");
    response.set_content(ToText(writes ? Write(request) : Select(request)), "application/json");
  } else if (!request.path.starts_with(kMoved)) {
    // The target includes the query, so the auth parameter survives the redirect.
    response.set_redirect(std::string(kMoved) + request.target, 307);
  } else {
    Stream(request, response);
  }
}

// The answer in small pieces, never far apart, that take longer in all than a client's time-out.
void LoopbackDatabase::Trickle(const httplib::Request& request, httplib::Response& response) {
  const std::scoped_lock lock(_mutex);
  const auto text = std::make_shared<std::string>(ToText(Select(request)));
  constexpr std::size_t kPieces = 30;
  response.set_chunked_content_provider(
      "application/json", [text, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
        std::this_thread::sleep_for(100ms);
        // The added 1 keeps a piece from being empty when the text is short. For 3000 bytes a
        // piece is 101 bytes, which makes 30 pieces and about 3 seconds.
        const std::size_t piece = std::min(text->size() - sent, text->size() / kPieces + 1);
        sink.write(text->data() + sent, piece);
        sent += piece;
        if (sent == text->size()) sink.done();
        return true;
      });
}

void LoopbackDatabase::Stream(const httplib::Request& request, httplib::Response& response) {
  const std::scoped_lock lock(_mutex);
  response.set_chunked_content_provider(
      "text/event-stream", [this, request, generation = _streamGeneration.load(), heard = _broadcasts.size(),
                            sent = std::optional<Json>()](std::size_t, httplib::DataSink& sink) mutable {
        // Sleeps before locking, so other requests can get _mutex between turns.
        std::this_thread::sleep_for(5ms);
        const std::scoped_lock streaming(_mutex);
        const Json now = Select(request);
        // The first turn has nothing to compare with and sends the whole selection as a put at
        // "/".
        std::string events = sent ? Changes(*sent, now) : EventText("put", "/", now);
        sent = now;
        while (heard < _broadcasts.size()) events += _broadcasts[heard++];
        // floodLeft is shared by all streams and counts down: 450 goes out as 200, 200 and 50,
        // beginning with flood450 at score 5450. These records never enter _collections.
        for (int i = 0; i < kFloodPerWrite && floodLeft > 0; ++i) {
          const int change = floodLeft--;
          events += EventText("patch", "/",
                              {{fmt::format("flood{}", change),
                                {{"user_id", "id-flood"}, {"username", "f"}, {"score", 5000 + change}}}});
        }
        // Sent on every turn, so there is always something to write and a closed connection shows
        // up as a failed write.
        events += "event: keep-alive\ndata: null\n\n";
        // A stream from an older generation ends here without sending this turn's events.
        return generation == _streamGeneration && sink.write(events.data(), events.size());
      });
}

Json LoopbackDatabase::Select(const httplib::Request& request) const {
  if (request.get_param_value("shallow") == "true") {
    Json keys = Json::object();
    const Json collection = _collections.value(Segments(request.path).at(0), Json::object());
    for (const auto& record : collection.items()) keys[record.key()] = true;
    return keys.empty() ? Json() : keys;
  }
  // The parameter is JSON text, so the field name arrives inside quotes.
  const auto field = Json::parse(request.get_param_value("orderBy")).get<std::string>();
  const Json collection = _collections.value(Segments(request.path).at(0), Json::object());
  std::multimap<Json, std::string> ordered;
  for (const auto& record : collection.items()) {
    // A record that lacks the field, or is not an object, is ordered under null.
    const Json value = field == "$key"              ? Json(record.key())
                       : record.value().is_object() ? record.value().value(field, Json())
                                                    : Json();
    if (!request.has_param("equalTo") || value == Json::parse(request.get_param_value("equalTo")))
      ordered.emplace(value, record.key());
  }
  while (request.has_param("limitToFirst") &&
         ordered.size() > std::stoul(request.get_param_value("limitToFirst"))) {
    // Drops from the high end after the equalTo filter: values 10, 20 and 30 with a limit of 2
    // leave 10 and 20.
    ordered.erase(std::prev(ordered.end()));
  }
  // Stays null when nothing matches, which Changes reads as no records.
  Json backwards;
  for (auto entry = ordered.rbegin(); entry != ordered.rend(); ++entry)
    backwards[entry->second] = collection[entry->second];
  return backwards;
}

Json LoopbackDatabase::Write(const httplib::Request& request) {
  const auto path = Segments(request.path);
  if (request.method == "POST") {
    // The counter is shared by all collections, so after k4 the next post gets k5 wherever it
    // goes.
    const std::string key = fmt::format("k{}", ++_lastKey);
    _collections[path.at(0)][key] = Json::parse(request.body);
    if (fault == Fault::AlterWrites) _collections[path.at(0)][key]["username"] = "altered";
    return {{"name", key}};
  }
  if (request.method == "DELETE") {
    if (path.size() == 1) _collections.erase(path[0]);
    // The contains check keeps a removal from creating an empty collection through operator[].
    if (path.size() == 2 && _collections.contains(path[0])) _collections[path[0]].erase(path[1]);
    return nullptr;
  }
  Json updates = Json::parse(request.body);
  for (const auto& update : updates.items()) {
    // Each key is itself a path such as "ranking/k1", so one patch can touch several collections;
    // the request's own path is not used. A key with fewer than two segments makes at() throw.
    const auto target = Segments(update.key());
    _collections[target.at(0)][target.at(1)] = update.value();
    if (fault == Fault::AlterWrites) _collections[target.at(0)][target.at(1)]["username"] = "altered";
  }
  // Returns the updates as received, so a change made by AlterWrites shows only in a later read.
  return updates;
}

}  // namespace df
