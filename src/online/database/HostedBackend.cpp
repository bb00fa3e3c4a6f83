#include "online/database/HostedBackend.h"

#include <set>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/TextCodec.h"
#include "online/database/Members.h"

namespace df {
namespace {

/// A stream's first event holds the query's whole answer.
constexpr std::size_t kLargestUnlimitedEvent = 64 << 20;

/// The library's own message would quote the text, which might echo the token.
Json ParseAnswer(std::string_view text) {
  return ParseJson(text, "the server's answer");
}

Record LeftOut(const std::string& key, std::string_view why) {
  Log::Error("The record {} is left out: {}", key, why);
  return {key, nullptr};
}

/// A record as it came, each one on its own: one that cannot be read, nests too deep or is too large stays
/// as its key alone, so that it neither takes the others with it nor vanishes from the maintenance tool.
/// Nothing for a record that has gone.
std::optional<Record> ReadRecord(const std::string& key, const std::optional<std::string>& text) {
  if (!text) return LeftOut(key, fmt::format("it is larger than {} bytes", kLargestRecord));
  try {
    Json value = ParseJson(*text, "it");
    if (value.is_null()) return std::nullopt;
    return Record{key, std::move(value)};
  } catch (const Error& error) {
    return LeftOut(key, error.what());
  }
}

/// The server picks the records but does not order them. Records that cannot be read come last; one that
/// can, and does not hold the value asked for, was not asked for.
Snapshot Ordered(Snapshot snapshot, const Query& query) {
  const auto fieldOf = [&](const Record& record) {
    return record.value.is_object() ? record.value.value(query.field(), Json()) : Json();
  };
  if (query.equalTo) {
    std::erase_if(snapshot, [&](const Record& record) {
      return !record.value.is_null() && fieldOf(record) != *query.equalTo;
    });
  }
  const auto orderOf = [&](const Record& record) {
    return std::make_tuple(record.value.is_null(), fieldOf(record));
  };
  std::ranges::sort(snapshot, [&](const Record& a, const Record& b) {
    const auto first = orderOf(a), second = orderOf(b);
    return first == second ? a.key < b.key : first < second;
  });
  if (query.limitToFirst && std::ssize(snapshot) > *query.limitToFirst) snapshot.resize(*query.limitToFirst);
  return snapshot;
}

/// Replaces what lies at a slash-separated path inside a record; null removes it. The path nests the
/// record as deeply as the value's own brackets do, so it is held to the same bound: then no run of events
/// can build a record deeper than twice that.
void Put(Json& record, const std::vector<std::string_view>& segments, const Json& value) {
  if (std::ssize(segments) > kDeepestJson)
    throw TooDeepJson("the path nests deeper than {} levels", kDeepestJson);
  Json* place = &record;
  for (const auto segment : segments) {
    if (!place->is_object()) *place = Json::object();
    place = &(*place)[std::string(segment)];
  }
  *place = value;
}

/// What a stream has told of a query's answer, and no more than that answer: records that fall out of it
/// are forgotten, so that a stream of new records cannot fill the memory.
class StreamedAnswer {
 public:
  explicit StreamedAnswer(const Query& query) : _query(query) {}

  /// Takes one "put" or "patch" event.
  void Take(std::string_view name, std::string_view event, std::size_t largestEvent) {
    std::optional<std::string> path, data;
    Members::Split(event, largestEvent, [&](Members::Member member) {
      if (member.key == "path") path = ParseAnswer(member.text.value_or("null")).get<std::string>();
      if (member.key == "data") data = std::move(member.text);
    });
    if (!path || !data) throw Error("the server sent a change without a path or data");
    if (name == "put") return Change(*path, *data);
    Members::Split(*data, kLargestRecord,
                   [&](Members::Member member) { Change(*path + "/" + member.key, member.text); });
  }

  /// The answer as it now stands; what lies beyond it is forgotten.
  Snapshot Report() {
    Snapshot snapshot;
    for (const auto& record : _records.items()) snapshot.push_back({record.key(), record.value()});
    for (const auto& key : _unreadable) snapshot.push_back({key, nullptr});
    snapshot = Ordered(std::move(snapshot), _query);
    if (std::ssize(snapshot) < std::ssize(_unreadable) + static_cast<std::ptrdiff_t>(_records.size())) {
      Json kept = Json::object();
      _unreadable.clear();
      for (const auto& record : snapshot) {
        if (record.value.is_null()) {
          _unreadable.insert(record.key);
        } else {
          kept[record.key] = std::move(_records[record.key]);
        }
      }
      _records = std::move(kept);
    }
    return snapshot;
  }

 private:
  void Change(const std::string& path, const std::optional<std::string>& text) {
    const auto segments = Split(path, "/");
    if (segments.empty()) {
      _records = Json::object();
      _unreadable.clear();
      if (!text) throw Error("the server's answer is larger than it may be");
      return Members::Split(*text, kLargestRecord,
                            [&](Members::Member member) { SetRecord(member.key, member.text); });
    }
    const std::string key(segments.front());
    if (segments.size() == 1)
      return SetRecord(key, text && text->size() <= kLargestRecord ? text : std::nullopt);
    if (_unreadable.contains(key)) return;  // Only the whole record can replace it.
    try {
      Json& record = _records[key];
      Put(record, {segments.begin() + 1, segments.end()}, ParseJson(text.value_or(""), "it"));
      if (record.is_null()) _records.erase(key);
    } catch (const Error& error) {
      SetRecord(key, std::nullopt, error.what());
    }
  }

  void SetRecord(const std::string& key, const std::optional<std::string>& text, std::string_view why = {}) {
    _records.erase(key);
    _unreadable.erase(key);
    const auto record = why.empty() ? ReadRecord(key, text) : LeftOut(key, why);
    if (!record) return;
    if (record->value.is_null()) {
      _unreadable.insert(key);
    } else {
      _records[key] = record->value;
    }
  }

  const Query _query;
  Json _records = Json::object();
  std::set<std::string> _unreadable;
};

}  // namespace

HostedBackend::HostedBackend(std::string url, std::string token, std::chrono::milliseconds timeout)
    : _url(std::move(url)), _token(std::move(token)), _timeout(timeout) {
  while (_url.ends_with('/')) _url.pop_back();
  if (_url.find("://") == std::string::npos) _url.insert(0, "https://");
}

std::string HostedBackend::Address(const std::string& path, std::vector<std::string> parameters) const {
  if (!_token.empty()) parameters.push_back("auth=" + Http::Escape(_token));
  return fmt::format("{}/{}.json{}{}", _url, path, parameters.empty() ? "" : "?", fmt::join(parameters, "&"));
}

std::string HostedBackend::Address(const Query& query) const {
  std::vector<std::string> parameters{"orderBy=" + Http::Escape(ToText(query.field()))};
  if (query.equalTo) parameters.push_back("equalTo=" + Http::Escape(ToText(*query.equalTo)));
  if (query.limitToFirst) parameters.push_back(fmt::format("limitToFirst={}", *query.limitToFirst));
  return Address(Http::Escape(query.collection), parameters);
}

Json HostedBackend::Send(const char* method, const std::string& address, const Json& body,
                         const std::stop_token& stop) const {
  return ParseAnswer(Http::Send({method, address, body.is_null() ? "" : ToText(body), _timeout}, stop));
}

void HostedBackend::Prepare(std::stop_token) {
  Http::RequireUsableAddress(_url);
}

void HostedBackend::Receive(const std::string& address, const Members::OnMember& onMember,
                            const std::stop_token& stop) const {
  Members members(kLargestRecord, onMember);
  Http::Receive(
      {"GET", address, "", _timeout}, [&](std::string_view piece) { members.Feed(piece); }, stop);
  members.Finish();
}

// Read record by record as the answer arrives, so that its size has no bound. A server that sends more
// records than were asked for has the surplus dropped as it comes, so that it cannot fill the memory.
Snapshot HostedBackend::Read(const Query& query, std::stop_token stop) {
  Snapshot snapshot;
  Receive(
      Address(query),
      [&](Members::Member member) {
        if (auto record = ReadRecord(member.key, member.text)) snapshot.push_back(std::move(*record));
        if (query.limitToFirst && std::ssize(snapshot) > 2 * *query.limitToFirst)
          snapshot = Ordered(std::move(snapshot), query);
      },
      stop);
  return Ordered(std::move(snapshot), query);
}

// A shallow read answers each record with true in its place; it is read key by key, so that a board of any
// size can be listed.
std::vector<std::string> HostedBackend::Keys(const std::string& collection, std::stop_token stop) {
  std::vector<std::string> list;
  Receive(
      Address(Http::Escape(collection), {"shallow=true"}),
      [&](Members::Member member) { list.push_back(std::move(member.key)); }, stop);
  std::ranges::sort(list);
  return list;
}

std::string HostedBackend::Push(const std::string& collection, const Json& value, std::stop_token stop) {
  return Send("POST", Address(Http::Escape(collection)), value, stop).at("name").get<std::string>();
}

void HostedBackend::Replace(const std::string& collection, const Record& record, std::stop_token stop) {
  Send("PATCH", Address(""), Json::object({{collection + "/" + record.key, record.value}}), stop);
}

void HostedBackend::Remove(const std::string& collection, const std::string& key, std::stop_token stop) {
  Send("DELETE", Address(Http::Escape(collection) + "/" + Http::Escape(key)), nullptr, stop);
}

void HostedBackend::Watch(const Query& query, const Listener& listener, std::stop_token stop) {
  const std::size_t largestEvent =
      query.limitToFirst ? (*query.limitToFirst + 1) * kLargestRecord : kLargestUnlimitedEvent;
  StreamedAnswer answer(query);
  const auto onEvent = [&](std::string_view name, std::string_view data) {
    if (name == "cancel" || name == "auth_revoked")
      throw Error("the server ended the stream with \"{}\"", name);
    if (name != "put" && name != "patch") return;
    answer.Take(name, data, largestEvent);
    listener(answer.Report());
  };
  Http::StreamEvents(Address(query), largestEvent, onEvent, stop);
}

}  // namespace df
