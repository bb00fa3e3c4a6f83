#include "online/database/HostedBackend.h"

#include "engine/base/Error.h"
#include "engine/base/TextCodec.h"

namespace df {
namespace {

/// The library's own message would quote the text, which might echo the token.
Json ParseAnswer(std::string_view text) {
  return ParseJson(text, "the server's answer");
}

/// The server picks the records but does not order them.
Snapshot ToSnapshot(const Json& children, const Query& query) {
  if (!children.is_null() && !children.is_structured())
    throw Error("the server's answer is not a collection");
  Snapshot snapshot;
  for (const auto& child : children.items()) {
    if (!child.value().is_null()) snapshot.push_back({child.key(), child.value()});
  }
  const auto orderOf = [&](const Record& record) {
    return record.value.contains(query.field()) ? record.value[query.field()] : Json();
  };
  std::ranges::sort(snapshot, [&](const Record& a, const Record& b) {
    const Json first = orderOf(a), second = orderOf(b);
    return first == second ? a.key < b.key : first < second;
  });
  if (query.limitToFirst && std::ssize(snapshot) > *query.limitToFirst) snapshot.resize(*query.limitToFirst);
  return snapshot;
}

/// Replaces what lies at a slash-separated path; null removes it. The path nests the tree as deeply as the
/// value's own brackets do, so it is held to the same bound: then no run of events can build a tree deeper
/// than twice that.
void Put(Json& tree, const std::string& path, const Json& value) {
  const auto segments = Split(path, "/");
  if (std::ssize(segments) > kDeepestJson)
    throw TooDeepJson("the server's answer nests deeper than {} levels", kDeepestJson);
  Json* place = &tree;
  for (const auto segment : segments) {
    if (!place->is_object()) *place = Json::object();
    place = &(*place)[std::string(segment)];
  }
  *place = value;
}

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

Snapshot HostedBackend::Read(const Query& query, std::stop_token stop) {
  return ToSnapshot(Send("GET", Address(query), nullptr, stop), query);
}

// A shallow read answers each record with true in its place.
std::vector<std::string> HostedBackend::Keys(const std::string& collection, std::stop_token stop) {
  const Json keys = Send("GET", Address(Http::Escape(collection), {"shallow=true"}), nullptr, stop);
  if (!keys.is_null() && !keys.is_object()) throw Error("the server's answer is not a collection");
  std::vector<std::string> list;
  for (const auto& key : keys.items()) list.push_back(key.key());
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
  Json children;
  const auto onEvent = [&](std::string_view name, std::string_view data) {
    if (name == "cancel" || name == "auth_revoked")
      throw Error("the server ended the stream with \"{}\"", name);
    if (name != "put" && name != "patch") return;
    const Json change = ParseAnswer(data);
    const auto path = change.at("path").get<std::string>();
    if (name == "put") {
      Put(children, path, change.at("data"));
    } else {
      for (const auto& part : change.at("data").items()) Put(children, path + "/" + part.key(), part.value());
    }
    listener(ToSnapshot(children, query));
  };
  Http::StreamEvents(Address(query), onEvent, stop);
}

}  // namespace df
