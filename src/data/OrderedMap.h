#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace df {

/// A small map that keeps its entries in the order they were added. Adding one invalidates pointers to the
/// others.
template <class Key, class Value>
class OrderedMap {
 public:
  using Entry = std::pair<Key, Value>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) : _entries(entries) {}

  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }
  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  bool contains(const auto& key) const { return Find(key) != nullptr; }
  bool operator==(const OrderedMap&) const = default;

  /// Null when there is no such key.
  const Value* Find(const auto& key) const {
    const auto found = std::ranges::find_if(_entries, [&](const Entry& entry) { return entry.first == key; });
    return found == _entries.end() ? nullptr : &found->second;
  }
  Value* Find(const auto& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

  /// Returns false, and changes nothing, when the key is already there.
  bool Add(Key key, Value value) {
    if (contains(key)) return false;
    _entries.emplace_back(std::move(key), std::move(value));
    return true;
  }

  Value& operator[](const Key& key) {
    Value* found = Find(key);
    return found ? *found : _entries.emplace_back(key, Value{}).second;
  }

 private:
  std::vector<Entry> _entries;
};

}  // namespace df
