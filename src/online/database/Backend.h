#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/utility/Json.h"

namespace df {

/// The records of one collection, ordered by one of their fields and then by key.
struct Query {
  /// By a record's key: with `equalTo`, the one record at that key.
  enum class Order { Score, UserId, Key };

  std::string collection;
  Order orderBy = Order::Score;
  std::optional<std::string> equalTo;
  std::optional<int> limitToFirst;

  /// As the database's queries name it.
  const char* field() const {
    return orderBy == Order::Score ? "score" : orderBy == Order::UserId ? "user_id" : "$key";
  }
};

/// A record of the game's comes to a few hundred bytes. A larger one is left out, alone.
inline constexpr std::size_t kLargestRecord = 256 * 1024;
/// The database makes keys of a few dozen bytes. A longer one is someone else's, and is kept whole up to this
/// bound, so that its record can still be removed; beyond it, it is cut short and ends in "…".
inline constexpr std::size_t kLongestKey = 64 * 1024;

/// A key as a log line or a list names it: a long one by its start and its size.
inline std::string ShortKey(const std::string& key, std::size_t shown = 64) {
  return key.size() <= shown ? key : key.substr(0, shown) + "… (" + std::to_string(key.size()) + " bytes)";
}

struct Record {
  std::string key;
  /// Null for a record that is there but cannot be read: it is listed so that it can be removed. Only the
  /// fields of a ranking record are kept (RecordFields.h), and of those only what is not nested.
  Json value;
  /// The record held fields that a ranking record has not; they were dropped as it was read.
  bool otherFields = false;

  /// The text of a field's value, whatever its type; nothing when the record lacks the field.
  std::optional<std::string> TextOf(const char* field) const {
    const auto found = value.find(field);
    if (found == value.end() || found->is_null()) return std::nullopt;
    return found->is_string() ? found->get<std::string>() : ToText(*found);
  }
  bool operator==(const Record&) const = default;
};

using Snapshot = std::vector<Record>;

/// Where records are kept. Every call blocks, throws on failure and gives up soon after a stop is requested.
/// Watch may run beside the other calls, which come one at a time.
class Backend {
 public:
  using Listener = std::function<void(const Snapshot&)>;

  virtual ~Backend() = default;

  /// Makes ready what this machine needs to reach the records, without asking any server: being offline
  /// for now is no reason to give up for good. Throws when the records cannot be reached at all.
  virtual void Prepare(std::stop_token stop) = 0;
  virtual Snapshot Read(const Query& query, std::stop_token stop) = 0;
  /// The keys of a collection's records, without the records.
  virtual std::vector<std::string> Keys(const std::string& collection, std::stop_token stop) = 0;
  /// Adds a record under a new key, and returns that.
  virtual std::string Push(const std::string& collection, const Json& value, std::stop_token stop) = 0;
  virtual void Replace(const std::string& collection, const Record& record, std::stop_token stop) = 0;
  virtual void Remove(const std::string& collection, const std::string& key, std::stop_token stop) = 0;
  /// Reports the query's result and every change of it, until the connection ends or a stop is requested.
  virtual void Watch(const Query& query, const Listener& listener, std::stop_token stop) = 0;
};

}  // namespace df
