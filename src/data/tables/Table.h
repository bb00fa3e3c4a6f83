#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Service.h"

namespace df {

class RowElement;

/// Where a table's rows are found, when they are read and what is logged about it.
struct TableFormat {
  enum class LoadedBy { LoadOnly, Get, GetAndGetAll };

  std::string_view className;
  /// Under "Data/", without the extension.
  std::vector<std::string_view> files;
  std::string_view rowElement;
  std::string_view noListText;
  /// {0} is the number of rows.
  std::string_view loadedText;
  LoadedBy loadedBy = LoadedBy::Get;
  /// Reads what a file holds besides its rows. Returning false leaves the table unloaded.
  bool (*readPreamble)(const RowElement& document) = nullptr;

  /// Calls `read` for every row element of every file. Returns false when a preamble did.
  bool ForEachRow(const std::function<void(const RowElement&)>& read) const;
  void LogRepeatedKey(std::string_view key) const;
  void LogLoaded(std::size_t rowCount) const;
};

/// The catalogue of one kind of row. `Row` derives from it, states its `kFormat`, is made from a RowElement,
/// and is keyed by its `id` unless it has a `key()`.
///
/// Rows never change once loaded and last as long as the Engine, so plain pointers to them may be kept. A
/// text that a row does not give is empty.
template <class Row, class Key = int>
class Table {
 public:
  using Filter = std::function<bool(const Row&)>;

  /// Reads the table unless that is done. A faulty file throws an Error and leaves the table empty and
  /// unloaded.
  static void Load() {
    if (Service<Catalogue>().loaded) return;
    Catalogue fresh;
    if (!Row::kFormat.ForEachRow([&](const RowElement& element) { fresh.Add(element); })) return;
    Row::kFormat.LogLoaded(fresh.rows.size());
    fresh.loaded = true;
    Service<Catalogue>() = std::move(fresh);
  }

  /// Null when there is no such row.
  static const Row* Get(Key key) {
    if (Row::kFormat.loadedBy != TableFormat::LoadedBy::LoadOnly) Load();
    const auto& byKey = Service<Catalogue>().byKey;
    const auto found = byKey.find(key);
    return found == byKey.end() ? nullptr : found->second;
  }

  /// In file order. Most tables list nothing until Load or Get has read them.
  static std::vector<const Row*> GetAll(const Filter& filter = nullptr) {
    if (Row::kFormat.loadedBy == TableFormat::LoadedBy::GetAndGetAll) Load();
    std::vector<const Row*> listed;
    for (const Row& row : Service<Catalogue>().rows) {
      if (!filter || filter(row)) listed.push_back(&row);
    }
    return listed;
  }

 private:
  struct Catalogue {
    bool loaded = false;
    /// A deque never moves its rows, which their values point back to.
    std::deque<Row> rows;
    std::unordered_map<Key, const Row*> byKey;

    void Add(const RowElement& element) {
      const Row& row = rows.emplace_back(element);
      if (byKey.emplace(KeyOf(row), &row).second) return;
      Row::kFormat.LogRepeatedKey(Spell(KeyOf(row)));
      rows.pop_back();
    }
  };

  static Key KeyOf(const Row& row) {
    if constexpr (requires { row.key(); }) {
      return row.key();
    } else {
      return row.id;
    }
  }
  static std::string Spell(int key) { return std::to_string(key); }
  static std::string_view Spell(Enumeration auto key) { return EnumName(key); }
};

}  // namespace df
