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
/// and saves wait until they work again. A file that could be read only in part is never written.
class Prefs {
 public:
  /// What keeps saves from working, for the player to be told.
  enum class Trouble {
    kNone,
    /// The disk is full.
    kDiskFull,
    /// The file, one of its companion files or its folder cannot be written.
    kNotWritable,
    /// Another failure to write, such as a lock.
    kOther,
    /// The file was read without the newest changes in its log, which could not be opened. Nothing is
    /// written until the file has been read again, whole.
    kReadInPart,
    /// Read again whole, the file holds more than was read at launch: it is left for the next launch.
    kNewerOnDisk,
    /// Something other than a regular file stands in the place of the file or of a companion.
    kNotAFile,
  };

  /// Those of the running Engine: "prefs.db" in its data folder, written unless the Engine's options say not.
  static Prefs& Get() { return Service<Prefs>(); }

  Prefs();
  /// `writes` false: changes stay in memory, and the file is never touched.
  explicit Prefs(std::filesystem::path file, bool writes = true);
  ~Prefs();

  const std::filesystem::path& file() const { return _file; }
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
  bool savesFailing() const { return _trouble != Trouble::kNone; }
  Trouble trouble() const { return _trouble; }

  /// For a reader that finds nonsense in a value: logs `problem` and has the file copied before it next
  /// changes.
  void ReportDamage(std::string_view problem);
  /// Whether damage has been found in this launch, so that what was read may be only a part.
  bool damaged() const { return _damaged; }
  /// Where the copy of the damaged file was kept in this launch, once it has been made.
  const std::optional<std::filesystem::path>& keptCopy() const { return _keptCopy; }

 private:
  using Values = std::map<std::string, std::string, std::less<>>;

  /// Reads a store that is not damaged, also where SQLite cannot make its companion files. Throws when the
  /// file is damaged, and only then.
  void ReadUndamagedStore();
  /// The file with its log, through a copy in the temporary folder, where SQLite can make what it needs
  /// beside it; nothing when the copy cannot be made or read.
  std::optional<Values> ReadThroughCopy() const;
  /// Before anything is written over a file that was read in part: whether it reads whole now, and holds
  /// what was read of it.
  bool ReadWholeAgain();
  /// `name` is a file name or an SQLite URI.
  static Values Read(const std::string& name);
  void Salvage();
  void UpdateInPlace();
  void WriteChanges(SQLite::Database& database) const;
  void KeepCopy();
  void KeepCopyNow();
  void Rebuild();
  /// Says why the file cannot be written, once each time that changes.
  void SaysWhyNotWritten(std::string_view failure);

  std::filesystem::path _file;
  const bool _writes;
  std::unique_ptr<SQLite::Database> _database;
  Values _values;
  /// What was read at launch of a file that was read in part.
  Values _readInPart;
  std::set<std::string, std::less<>> _changedKeys;
  bool _copyOwed = false;
  bool _rebuildOwed = false;
  bool _damaged = false;
  Trouble _trouble = Trouble::kNone;
  std::optional<std::filesystem::path> _keptCopy;
};

}  // namespace df
