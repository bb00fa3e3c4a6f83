#include "online/database/HostedBackend.h"

#include <map>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/TextCodec.h"
#include "online/database/MemberSplitter.h"
#include "online/database/RecordFields.h"

namespace df {
namespace {

/// A stream's first event holds the query's whole answer.
constexpr std::size_t kLargestUnlimitedEvent = 64 << 20;

/// The library's own message would quote the text, which might echo the token.
Json ParseAnswer(std::string_view text) {
  return ParseJson(text, "the server's answer");
}

Error Cancelled() {
  return Error("the request was cancelled");
}

Record LeftOut(const std::string& key, std::string_view why) {
  Log::Error("The record {} is left out: {}", ShortKey(key), why);
  return {key, nullptr};
}

/// A record as it came, each one on its own: one that cannot be read, nests too deep, is too large or has a
/// key too long to name stays as its key alone, so that it neither takes the others with it nor vanishes
/// from the maintenance tool. Nothing for a record that has gone.
std::optional<Record> ReadRecord(const MemberSplitter::Member& member) {
  if (member.keyCut) return LeftOut(member.key, fmt::format("its key is longer than {} bytes", kLongestKey));
  if (!member.text) return LeftOut(member.key, fmt::format("it is larger than {} bytes", kLargestRecord));
  try {
    Record record = ReadRecordText(member.key, *member.text);
    if (record.value.is_null()) return std::nullopt;
    return record;
  } catch (const Error& error) {
    return LeftOut(member.key, error.what());
  }
}

/// The server picks the records but does not order them. Records that cannot be read come last; one that
/// can, and does not hold the value asked for, was not asked for.
Snapshot Ordered(Snapshot snapshot, const Query& query) {
  const auto fieldOf = [&](const Record& record) {
    if (query.orderBy == Query::Order::Key) return Json(record.key);
    return record.value.is_object() ? record.value.value(query.field(), Json()) : Json();
  };
  if (query.equalTo) {
    std::erase_if(snapshot, [&](const Record& record) {
      return !record.value.is_null() && fieldOf(record) != *query.equalTo;
    });
  }
  std::vector<std::tuple<bool, Json, std::string, std::size_t>> order;
  for (std::size_t i = 0; i < snapshot.size(); ++i)
    order.emplace_back(snapshot[i].value.is_null(), fieldOf(snapshot[i]), snapshot[i].key, i);
  std::ranges::sort(order);
  if (query.limitToFirst && std::ssize(order) > *query.limitToFirst) order.resize(*query.limitToFirst);
  Snapshot ordered;
  for (const auto& entry : order) ordered.push_back(std::move(snapshot[std::get<3>(entry)]));
  return ordered;
}

/// What a stream has told of a query's answer, and no more than that answer: records that fall out of it
/// are forgotten, so that a stream of new records cannot fill the memory. Every event costs time in
/// proportion to its size, and gives up as soon as a stop is requested.
class StreamedAnswer {
 public:
  StreamedAnswer(const Query& query, std::stop_token stop) : _query(query), _stop(std::move(stop)) {}

  /// Takes one "put" or "patch" event.
  void Take(std::string_view name, std::string_view event, std::size_t largestEvent) {
    std::optional<std::string> path, data;
    ForEachMember(event, largestEvent, [&](MemberSplitter::Member member) {
      if (member.key == "path") path = ParseAnswer(member.text.value_or("null")).get<std::string>();
      if (member.key == "data") data = std::move(member.text);
    });
    if (!path || !data) throw Error("the server sent a change without a path or data");
    if (name == "put") return Change(*path, *data);
    ForEachMember(*data, kLargestRecord, [&](MemberSplitter::Member member) {
      if (member.keyCut) return SetRecord(member);
      member.key = *path + "/" + member.key;
      Change(member.key, member.text);
    });
  }

  /// The answer as it now stands; what lies beyond it is forgotten.
  Snapshot Report() {
    Trim();
    Snapshot snapshot;
    for (const auto& [key, record] : _records) snapshot.push_back(record);
    return Ordered(std::move(snapshot), _query);
  }

 private:
  void Change(const std::string& path, const std::optional<std::string>& text) {
    if (_stop.stop_requested()) throw Cancelled();
    const auto segments = Split(path, "/");
    if (segments.empty()) {
      _records.clear();
      if (!text) throw Error("the server's answer is larger than it may be");
      return ForEachMember(*text, kLargestRecord, [&](MemberSplitter::Member member) {
        if (_stop.stop_requested()) throw Cancelled();
        SetRecord(member);
        if (_query.limitToFirst && std::ssize(_records) > 2 * *_query.limitToFirst) Trim();
      });
    }
    const std::string key(segments.front());
    if (segments.size() == 1)
      return SetRecord({key, text && text->size() <= kLargestRecord ? text : std::nullopt});
    const auto found = _records.find(key);
    if (found != _records.end() && found->second.value.is_null()) return;  // Only a whole record replaces it.
    try {
      ChangeField(key, segments[1], segments.size() > 2, ParseJson(text.value_or(""), "it", KeepPlain));
    } catch (const Error& error) {
      _records[key] = LeftOut(key, error.what());
    }
  }

  /// Only a ranking record's fields are kept, without what they nest: a field that a change reaches inside
  /// turns into one of another type than the game writes.
  void ChangeField(const std::string& key, std::string_view name, bool inside, Json value) {
    auto& [record, added] = *_records.try_emplace(key, Record{key, Json::object()}).first;
    if (!FieldNamed(name)) {
      if (!value.is_null()) added.otherFields = true;
    } else if (inside) {
      if (!value.is_null()) added.value[std::string(name)] = Json::object();
    } else if (value.is_null()) {
      added.value.erase(std::string(name));  // A null takes the field away.
    } else {
      added.value[std::string(name)] = std::move(value);
    }
    if (added.value.empty() && !added.otherFields) _records.erase(key);
  }

  /// The top of a value alone: what it nests is dropped as it is read.
  static bool KeepPlain(int depth, Json::parse_event_t, Json&) { return depth == 0; }

  void SetRecord(const MemberSplitter::Member& member) {
    _records.erase(member.key);
    if (auto record = ReadRecord(member)) _records[member.key] = std::move(*record);
  }

  void Trim() {
    if (!_query.limitToFirst || std::ssize(_records) <= *_query.limitToFirst) return;
    Snapshot all;
    for (auto& [key, record] : _records) all.push_back(std::move(record));
    _records.clear();
    for (auto& record : Ordered(std::move(all), _query)) _records[record.key] = std::move(record);
  }

  const Query _query;
  const std::stop_token _stop;
  std::map<std::string, Record> _records;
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

void HostedBackend::Receive(const std::string& address, const MemberSplitter::OnMember& onMember,
                            const std::stop_token& stop) const {
  MemberSplitter members(kLargestRecord, onMember);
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
      [&](const MemberSplitter::Member& member) {
        if (auto record = ReadRecord(member)) snapshot.push_back(std::move(*record));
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
      [&](MemberSplitter::Member member) { list.push_back(std::move(member.key)); }, stop);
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
  StreamedAnswer answer(query, stop);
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
