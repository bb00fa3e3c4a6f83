#include "online/database/Http.h"

#include <curl/curl.h>

#include <memory>

#include "engine/base/Error.h"
#include "engine/base/TextCodec.h"

namespace df::Http {
namespace {

constexpr long kMaxRedirects = 5;
constexpr int kPollMilliseconds = 1000;
// The server sends a keep-alive twice a minute; a stream that is silent for longer than this is dead.
constexpr long kSilentStreamSeconds = 90;

Error TooLarge() {
  return Error("the server's answer is larger than {} bytes", kLargestAnswer);
}

template <class T, auto Free>
using Held = std::unique_ptr<T, decltype([](T* resource) { Free(resource); })>;

/// One request. It runs through a multi handle, because that can be woken when a stop is requested.
class Transfer {
 public:
  Transfer(const std::string& url, const char* header) : _headers(curl_slist_append(nullptr, header)) {
    if (!_easy || !_multi) throw Error("cannot start a request");
    Set(CURLOPT_URL, url.c_str());
    Set(CURLOPT_HTTPHEADER, _headers.get());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, url.starts_with("http:") ? "http,https" : "https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_FAILONERROR, 1L);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L);
    Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(kTimeout.count()));
    Set(CURLOPT_WRITEFUNCTION, &Append);
    Set(CURLOPT_WRITEDATA, this);
  }
  ~Transfer() { curl_multi_remove_handle(_multi.get(), _easy.get()); }

  template <class Value>
  void Set(CURLoption option, Value value) {
    curl_easy_setopt(_easy.get(), option, value);
  }

  /// `consume` sees what has arrived so far, as soon as it arrives, and may take from it; what it leaves is
  /// returned. Without it the whole answer is bounded, with it only what is left unconsumed at any moment.
  std::string Run(const std::stop_token& stop, std::function<void(std::string&)> consume = {}) {
    _consume = std::move(consume);
    const std::stop_callback wake(stop, [this] { curl_multi_wakeup(_multi.get()); });
    curl_multi_add_handle(_multi.get(), _easy.get());
    for (int running = 1; running;) {
      if (stop.stop_requested()) throw Error("the request was cancelled");
      if (const auto code = curl_multi_perform(_multi.get(), &running))
        throw Error("{}", curl_multi_strerror(code));
      if (_failure) std::rethrow_exception(_failure);
      if (running) curl_multi_poll(_multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
    ThrowUnlessSucceeded();
    return std::move(_received);
  }

 private:
  /// Returning less than all stops the transfer. Nothing may be thrown through the library, so a failure
  /// waits in `_failure` for Run.
  static std::size_t Append(const char* bytes, std::size_t, std::size_t count, Transfer* transfer) {
    try {
      std::string& received = transfer->_received;
      if (!transfer->_consume && received.size() + count > kLargestAnswer) throw TooLarge();
      received.append(bytes, count);
      if (!transfer->_consume) return count;
      transfer->_consume(received);
      if (received.size() > kLargestAnswer) throw TooLarge();
      return count;
    } catch (...) {
      transfer->_failure = std::current_exception();
      return 0;
    }
  }

  void ThrowUnlessSucceeded() const {
    long status = 0;
    curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status != 0 && status / 100 != 2) throw Error("the server answered {}", status);
    int others = 0;
    const CURLMsg* ending = curl_multi_info_read(_multi.get(), &others);
    if (ending && ending->data.result != CURLE_OK) throw Error("{}", curl_easy_strerror(ending->data.result));
  }

  Held<curl_slist, curl_slist_free_all> _headers;
  Held<CURL, curl_easy_cleanup> _easy{curl_easy_init()};
  Held<CURLM, curl_multi_cleanup> _multi{curl_multi_init()};
  std::string _received;
  std::function<void(std::string&)> _consume;
  std::exception_ptr _failure;
};

}  // namespace

std::string Send(const Request& request, const std::stop_token& stop) {
  Transfer transfer(request.url, "Content-Type: application/json");
  transfer.Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
  transfer.Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  if (!request.body.empty()) transfer.Set(CURLOPT_POSTFIELDS, request.body.c_str());
  return transfer.Run(stop);
}

void StreamEvents(const std::string& url,
                  const std::function<void(std::string_view, std::string_view)>& onEvent,
                  const std::stop_token& stop) {
  Transfer transfer(url, "Accept: text/event-stream");
  transfer.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  transfer.Set(CURLOPT_LOW_SPEED_TIME, kSilentStreamSeconds);

  std::string name, data;
  const auto takeLine = [&](std::string_view line) {
    constexpr std::string_view kName = "event:", kData = "data:";
    if (line.starts_with(kName)) name = Trim(line.substr(kName.size()));
    if (line.starts_with(kData)) data += line.substr(kData.size());
    if (data.size() > kLargestAnswer) throw TooLarge();
    if (line.empty()) onEvent(std::exchange(name, {}), std::exchange(data, {}));
  };
  transfer.Run(stop, [&](std::string& received) {
    for (auto end = received.find('\n'); end != std::string::npos; end = received.find('\n')) {
      takeLine(Trim(std::string_view(received).substr(0, end)));
      received.erase(0, end + 1);
    }
  });
}

void RequireUsableAddress(const std::string& url) {
  const Held<CURLU, curl_url_cleanup> address(curl_url());
  if (!address || curl_url_set(address.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
    throw Error("the database address cannot be read");
  const auto part = [&](CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(address.get(), which, &text, 0) != CURLUE_OK) return std::string();
    const Held<char, curl_free> held(text);
    return std::string(text);
  };
  const std::string scheme = part(CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") throw Error("the database address is not a web address");
  if (part(CURLUPART_HOST).empty()) throw Error("the database address names no host");
}

std::string Escape(std::string_view text) {
  const Held<char, curl_free> escaped(
      curl_easy_escape(nullptr, std::string(text).c_str(), static_cast<int>(text.size())));
  return escaped ? escaped.get() : "";
}

}  // namespace df::Http
