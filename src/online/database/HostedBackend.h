/*
 * Sends requests to addresses built from `_url`, `_token` and the query, and blocks until the
 * server answers. Reads go through Receive, so a large answer is never held as one text, while
 * Push, Replace and Remove go through Send, whose whole answer is parsed at once.
 */
#pragma once

#include "online/database/Backend.h"
#include "online/database/Http.h"
#include "online/database/MemberSplitter.h"

namespace df {

/// Speaks the hosted realtime database's REST protocol.
class HostedBackend : public Backend {
 public:
  /// `token` may be empty.
  HostedBackend(std::string url, std::string token, std::chrono::milliseconds timeout = Http::kTimeout);

  void Prepare(std::stop_token stop) override;
  Snapshot Read(const Query& query, std::stop_token stop) override;
  std::vector<std::string> Keys(const std::string& collection, std::stop_token stop) override;
  std::string Push(const std::string& collection, const Json& value, std::stop_token stop) override;
  // Patches the root with the single member "collection/key", so that the records beside it stay.
  void Replace(const std::string& collection, const Record& record, std::stop_token stop) override;
  void Remove(const std::string& collection, const std::string& key, std::stop_token stop) override;
  void Watch(const Query& query, const Listener& listener, std::stop_token stop) override;

 private:
  std::string Address(const std::string& path, std::vector<std::string> parameters = {}) const;
  std::string Address(const Query& query) const;
  /// Reads an answer member by member.
  void Receive(const std::string& address, const MemberSplitter::OnMember& onMember,
               const std::stop_token& stop) const;
  // A null `body` is sent as no body at all.
  Json Send(const char* method, const std::string& address, const Json& body,
            const std::stop_token& stop) const;

  // Kept without trailing slashes, since Address adds its own.
  std::string _url;
  std::string _token;
  std::chrono::milliseconds _timeout;
};

}  // namespace df
