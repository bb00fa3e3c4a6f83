#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Service.h"

namespace SQLite {
class Database;
class Exception;
}  // namespace SQLite

namespace df {

/// The strings and integers that the game keeps from one launch to the next. They are read and changed in
/// memory; Save, and the end of the Engine, write them to disk.
///
/// Trouble with the file is logged and never thrown. What can be read of a damaged file is used, and a copy
/// of it ("prefs.db.damaged-1") is made before anything is written over it. A folder in the file's place is
/// moved aside under such a name. A full disk or a read-only folder is no damage: the file is read as it is,
/// and saves wait until they work again.
class Prefs {
 public:
  /// Those of the running Engine: "prefs.db" in its data folder, written unless the Engine's options say not.
  static Prefs& Get() { return Service<Prefs>(); }

  Prefs();
  /// `writes` false: changes stay in memory, and the file is never touched.
  explicit Prefs(std::filesystem::path file, bool writes = true);
  ~Prefs();

  bool empty() const { return _values.empty(); }
  bool HasKey(std::string_view key) const { return _values.contains(key); }
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  /// The fallback also stands in for a value that is no integer.
  int GetInt(std::string_view key, int fallback = 0) const;

  void SetString(std::string_view key, std::string value);
  void SetInt(std::string_view key, int value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes all changes or none, even if the process is killed. After a failure they wait for the next Save.
  bool Save();
  /// Whether the last save failed, or nothing can be saved since launch. Also true while the file can be read
  /// but not written.
  bool savesFailing() const { return _lastSaveFailed; }

  /// For a reader that finds nonsense in a value: logs `problem` and has the file copied before it next
  /// changes.
  void ReportDamage(std::string_view problem);
  /// Whether damage has been found in this launch, so that what was read may be only a part.
  bool damaged() const { return _damaged; }

 private:
  /// Throws when the file is damaged, and only then.
  void ReadSound();
  void ReportReadTrouble(const SQLite::Exception& failure, const std::vector<std::filesystem::path>& made);
  /// `name` is a file name or an SQLite URI.
  void Read(const std::string& name);
  void Salvage();
  void UpdateInPlace();
  void WriteChanges(SQLite::Database& database) const;
  void KeepCopy() const;
  void Rebuild();

  std::filesystem::path _file;
  const bool _writes;
  std::unique_ptr<SQLite::Database> _database;
  std::map<std::string, std::string, std::less<>> _values;
  std::set<std::string, std::less<>> _changedKeys;
  bool _copyOwed = false;
  bool _rebuildOwed = false;
  bool _lastSaveFailed = false;
  bool _damaged = false;
  /// The file could not be read for a reason other than damage, and is left alone.
  bool _unreadable = false;
};

}  // namespace df
