#pragma once

#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "engine/base/Error.h"

/// Blocking HTTP(S), with certificates verified and redirects followed within the address's own origin: 307
/// and 308 repeat the request, the others read the new address. A failure, a redirect to another origin, a
/// status other than 2xx (as Refused) and a stop all throw an Error, which never quotes the address: that may
/// hold a token.
namespace df::Http {

inline constexpr std::chrono::milliseconds kTimeout{10000};
/// What the game writes is far smaller: a record comes to a few hundred bytes. A larger answer to a write is
/// refused; answers that carry other people's records are read as they arrive, each record within its own
/// bound (Receive).
inline constexpr std::size_t kLargestAnswer = 256 * 1024;

/// A status other than 2xx, with how long the server asked to be left alone, if it did.
class Refused : public Error {
 public:
  Refused(long status, std::chrono::seconds retryAfter)
      : Error("the server answered {}", status), status(status), retryAfter(retryAfter) {}
  long status;
  std::chrono::seconds retryAfter;
};

struct Request {
  std::string method;
  std::string url;
  /// JSON, or empty.
  std::string body;
  std::chrono::milliseconds timeout = kTimeout;
};

/// Returns the response's body.
std::string Send(const Request& request, const std::stop_token& stop);

/// Hands on the response's body piece by piece as it arrives, whatever its size. Its timeout bounds a stall,
/// not the whole transfer, so that a large answer may take as long as it takes.
void Receive(const Request& request, const std::function<void(std::string_view piece)>& onPiece,
             const std::stop_token& stop);

/// Hands on each server-sent event until the server ends the stream. An event larger than `largestEvent`
/// ends it with an Error.
void StreamEvents(const std::string& url, std::size_t largestEvent,
                  const std::function<void(std::string_view name, std::string_view data)>& onEvent,
                  const std::stop_token& stop);

/// Throws unless the address is a web address with a host, which a request could be sent to.
void RequireUsableAddress(const std::string& url);

/// For one path segment or query value.
std::string Escape(std::string_view text);

}  // namespace df::Http
