#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/database/Backend.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace df {

/// The hosted database's REST protocol, served on this machine, with faults on demand.
class LoopbackDatabase {
 public:
  static constexpr char kToken[] = "s3cret&token";
  /// FailRemovals answers removals with 500; Busy answers streams with 503 and `retryAfter`; Trickle sends
  /// reads in pieces over 3 s; AlterWrites keeps each record written with "altered" as its name.
  enum class Fault {
    None,
    Refuse,
    RefuseWrites,
    Stall,
    BrokenJson,
    FailRemovals,
    Busy,
    Trickle,
    AlterWrites
  };

  LoopbackDatabase();
  ~LoopbackDatabase();

  std::string url() const;
  /// Stops listening, as a server does that is switched off: connections are refused.
  void GoDown();
  /// Listens again, at the same address.
  void ComeUp();
  /// Ends the open streams without a word.
  void DropStreams() { ++_streamGeneration; }
  /// Sends this text down the open streams.
  void Broadcast(std::string event);
  /// Answers every read with this text, as it stands; nothing does the same again.
  void AnswerReadsWith(std::string text);
  /// Sends every request on to the same path at this address, with this status; nothing does the same again.
  /// A request that has been moved to "/moved" here is answered.
  void RedirectTo(std::string url, int status = 307);
  /// Stores these records, a map of key to record, as they stand.
  void Seed(const std::string& collection, const Json& records);
  /// Sends this many small changes down each open stream, as fast as the stream takes them.
  void Flood(int changes) { floodLeft = changes; }
  /// The bodies posted to "/analytics".
  std::vector<std::string> analytics() const;

  std::atomic<Fault> fault = Fault::None;
  /// How many requests have been answered, and how many of them were writes and streams.
  std::atomic<int> requests = 0, writes = 0, streams = 0;
  /// What a Busy answer asks the client to wait, in seconds.
  std::atomic<int> retryAfter = 0;
  /// The changes of the flood not yet sent.
  std::atomic<int> floodLeft = 0;

 private:
  void Serve(const httplib::Request& request, httplib::Response& response);
  void Stream(const httplib::Request& request, httplib::Response& response);
  void Trickle(const httplib::Request& request, httplib::Response& response);
  Json Select(const httplib::Request& request) const;
  Json Write(const httplib::Request& request);
  void Listen();

  std::unique_ptr<httplib::Server> _server;
  int _port = 0;
  std::atomic<int> _streamGeneration = 0;
  mutable std::mutex _mutex;
  Json _collections = Json::object();
  int _lastKey = 1000;
  std::vector<std::string> _broadcasts;
  std::string _cannedAnswer;
  std::string _redirect;
  int _redirectStatus = 307;
  std::vector<std::string> _analytics;
  std::jthread _thread;
};

}  // namespace df
