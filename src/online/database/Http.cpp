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
constexpr std::chrono::seconds kSilentStream{90};
constexpr char kJson[] = "Content-Type: application/json";
/// For an answer read as it arrives: nothing it brings may wait unread.
constexpr std::size_t kNothingLeftUnread = 0;

/// How a redirect is followed: 307 and 308 ask for the same request again, the others for a plain read.
bool RepeatsTheRequest(long status) {
  return status == 307 || status == 308;
}

Error TooLarge(std::size_t bound) {
  return Error("the server's answer is larger than {} bytes", bound);
}

template <class T, auto Free>
using Held = std::unique_ptr<T, decltype([](T* resource) { Free(resource); })>;

/// Scheme, host and port: a redirect elsewhere could hand the game another server's records, or send its
/// writes and token there.
std::string OriginOf(const std::string& url) {
  const Held<CURLU, curl_url_cleanup> address(curl_url());
  if (!address || curl_url_set(address.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
  const auto part = [&](CURLUPart which, unsigned flags) {
    char* text = nullptr;
    if (curl_url_get(address.get(), which, &text, flags) != CURLUE_OK) return std::string();
    const Held<char, curl_free> held(text);
    return std::string(text);
  };
  std::string origin = fmt::format("{}://{}:{}", part(CURLUPART_SCHEME, 0), part(CURLUPART_HOST, 0),
                                   part(CURLUPART_PORT, CURLU_DEFAULT_PORT));
  std::ranges::transform(origin, origin.begin(), [](unsigned char c) { return std::tolower(c); });
  return origin;
}

/// One request, which does not follow redirects itself. It runs through a multi handle, because that can be
/// woken when a stop is requested.
class Transfer {
 public:
  Transfer(const std::string& url, const char* header) : _headers(curl_slist_append(nullptr, header)) {
    if (!_easy || !_multi) throw Error("cannot start a request");
    Set(CURLOPT_URL, url.c_str());
    Set(CURLOPT_HTTPHEADER, _headers.get());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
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
  /// returned. Without it the whole answer is held to `bound`, with it only what is left unconsumed at any
  /// moment. The body of a redirect is dropped.
  std::string Run(const std::stop_token& stop, std::size_t bound, std::function<void(std::string&)> consume) {
    _bound = bound;
    _consume = std::move(consume);
    _stop = stop;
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

  /// Where the server sent the request instead, if it did.
  std::optional<std::string> redirect() const {
    char* target = nullptr;
    if (!IsRedirect() || curl_easy_getinfo(_easy.get(), CURLINFO_REDIRECT_URL, &target) != CURLE_OK ||
        !target)
      return std::nullopt;
    return target;
  }

  /// Returning less than all stops the transfer. Nothing may be thrown through the library, so a failure
  /// waits in `_failure` for Run.
  static std::size_t Append(const char* bytes, std::size_t, std::size_t count, Transfer* transfer) {
    try {
      // One call of the library may bring much at once: a stream that runs faster than it is read, for one.
      if (transfer->_stop.stop_requested()) throw Error("the request was cancelled");
      if (transfer->IsRedirect()) return count;
      std::string& received = transfer->_received;
      if (!transfer->_consume && received.size() + count > transfer->_bound) throw TooLarge(transfer->_bound);
      received.append(bytes, count);
      if (!transfer->_consume) return count;
      transfer->_consume(received);
      if (received.size() > transfer->_bound) throw TooLarge(transfer->_bound);
      return count;
    } catch (...) {
      transfer->_failure = std::current_exception();
      return 0;
    }
  }

  long status() const {
    long status = 0;
    curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
    return status;
  }

 private:
  bool IsRedirect() const { return status() / 100 == 3; }

  void ThrowUnlessSucceeded() const {
    const long code = status();
    if (code != 0 && code / 100 != 2 && !redirect()) {
      curl_off_t wait = 0;
      curl_easy_getinfo(_easy.get(), CURLINFO_RETRY_AFTER, &wait);
      throw Refused(code, std::chrono::seconds(std::max<curl_off_t>(wait, 0)));
    }
    int others = 0;
    const CURLMsg* ending = curl_multi_info_read(_multi.get(), &others);
    if (ending && ending->data.result != CURLE_OK) throw Error("{}", curl_easy_strerror(ending->data.result));
  }

  Held<curl_slist, curl_slist_free_all> _headers;
  Held<CURL, curl_easy_cleanup> _easy{curl_easy_init()};
  Held<CURLM, curl_multi_cleanup> _multi{curl_multi_init()};
  std::string _received;
  std::size_t _bound = kLargestAnswer;
  std::function<void(std::string&)> _consume;
  std::stop_token _stop;
  std::exception_ptr _failure;
};

/// Sets up a transfer: as the request was made, or as a plain read where a redirect asks for one.
using Configure = std::function<void(Transfer&, bool asMade)>;

/// Runs a request made by `configure`, and again at each address the server redirects it to, as long as
/// that stays within the first address's origin. Once a redirect has turned it into a plain read, it stays
/// one, so that a write is never sent twice.
std::string Perform(const std::string& url, const char* header, const Configure& configure,
                    const std::stop_token& stop, std::size_t bound,
                    const std::function<void(std::string&)>& consume = {}) {
  std::string address = url;
  bool asMade = true;
  for (long redirects = 0;; ++redirects) {
    Transfer transfer(address, header);
    configure(transfer, asMade);
    std::string body = transfer.Run(stop, bound, consume);
    const auto next = transfer.redirect();
    if (!next) return body;
    asMade = asMade && RepeatsTheRequest(transfer.status());
    if (redirects == kMaxRedirects) throw Error("the server redirected the request too often");
    if (OriginOf(*next) != OriginOf(url)) throw Error("the server redirected the request to another host");
    address = *next;
  }
}

void GiveUpWhenStalled(Transfer& transfer, std::chrono::milliseconds stall) {
  transfer.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  transfer.Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max<std::int64_t>(
                                           1, std::chrono::ceil<std::chrono::seconds>(stall).count())));
}

/// `timeout` bounds the whole transfer unless `stallOnly`, when it bounds only a stall.
Configure Made(const Request& request, bool stallOnly = false) {
  return [&request, stallOnly](Transfer& transfer, bool asMade) {
    if (asMade) {
      transfer.Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
      if (!request.body.empty()) transfer.Set(CURLOPT_POSTFIELDS, request.body.c_str());
    } else {
      transfer.Set(CURLOPT_HTTPGET, 1L);
    }
    if (stallOnly) {
      GiveUpWhenStalled(transfer, request.timeout);
    } else {
      transfer.Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    }
  };
}

}  // namespace

std::string Send(const Request& request, const std::stop_token& stop) {
  return Perform(request.url, kJson, Made(request), stop, kLargestAnswer);
}

void Receive(const Request& request, const std::function<void(std::string_view)>& onPiece,
             const std::stop_token& stop) {
  Perform(request.url, kJson, Made(request, true), stop, kNothingLeftUnread, [&](std::string& received) {
    onPiece(received);
    received.clear();
  });
}

void StreamEvents(const std::string& url, std::size_t largestEvent,
                  const std::function<void(std::string_view, std::string_view)>& onEvent,
                  const std::stop_token& stop) {
  const auto configure = [](Transfer& transfer, bool) { GiveUpWhenStalled(transfer, kSilentStream); };
  std::string name, data;
  const auto takeLine = [&](std::string_view line) {
    constexpr std::string_view kName = "event:", kData = "data:";
    if (line.starts_with(kName)) name = Trim(line.substr(kName.size()));
    if (line.starts_with(kData)) data += line.substr(kData.size());
    if (data.size() > largestEvent) throw TooLarge(largestEvent);
    if (line.empty()) onEvent(std::exchange(name, {}), std::exchange(data, {}));
  };
  Perform(url, "Accept: text/event-stream", configure, stop, largestEvent, [&](std::string& received) {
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
