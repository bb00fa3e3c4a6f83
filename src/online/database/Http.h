#pragma once

#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

/// Blocking HTTP(S), with certificates verified and redirects followed. A failure, a status other than 2xx
/// and a stop all throw an Error, which never quotes the address: that may hold a token.
namespace df::Http {

inline constexpr std::chrono::milliseconds kTimeout{10000};
/// Anything the game asks for is far smaller: the best hundred times come to a few kilobytes. A larger
/// answer, or a larger event of a stream, is refused.
inline constexpr std::size_t kLargestAnswer = 256 * 1024;

struct Request {
  std::string method;
  std::string url;
  /// JSON, or empty.
  std::string body;
  std::chrono::milliseconds timeout = kTimeout;
};

/// Returns the response's body.
std::string Send(const Request& request, const std::stop_token& stop);

/// Hands on each server-sent event until the server ends the stream.
void StreamEvents(const std::string& url,
                  const std::function<void(std::string_view name, std::string_view data)>& onEvent,
                  const std::stop_token& stop);

/// Throws unless the address is a web address with a host, which a request could be sent to.
void RequireUsableAddress(const std::string& url);

/// For one path segment or query value.
std::string Escape(std::string_view text);

}  // namespace df::Http
