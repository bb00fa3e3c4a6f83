#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "online/database/Backend.h"

namespace SQLite {
class Database;
}

namespace df {

/// Opens or makes a SQLite file that several threads and programs may share, and runs `schema` on it.
std::unique_ptr<SQLite::Database> OpenSharedStore(const std::filesystem::path& file, const char* schema);

/// For the first use of a shared store in a launch: when the file is damaged, it is reported and kept as
/// "<name>.damaged-N", and its new name is returned, so that a new store can start in its place. A damaged
/// store that a program has open is reported and stays. A folder in its place is moved aside too.
std::optional<std::filesystem::path> SetAsideIfDamaged(const std::filesystem::path& file);

/// Keeps the records in a SQLite file. Listeners also see what other programs write to it.
class EmbeddedBackend : public Backend {
 public:
  explicit EmbeddedBackend(std::filesystem::path file);
  ~EmbeddedBackend() override;

  void Prepare(std::stop_token stop) override;
  Snapshot Read(const Query& query, std::stop_token stop) override;
  std::vector<std::string> Keys(const std::string& collection, std::stop_token stop) override;
  std::string Push(const std::string& collection, const Json& value, std::stop_token stop) override;
  void Replace(const std::string& collection, const Record& record, std::stop_token stop) override;
  void Remove(const std::string& collection, const std::string& key, std::stop_token stop) override;
  void Watch(const Query& query, const Listener& listener, std::stop_token stop) override;

 private:
  SQLite::Database& store();

  const std::filesystem::path _file;
  std::unique_ptr<SQLite::Database> _store;
  /// A damaged store that was set aside and whose readable records are still to be copied.
  std::optional<std::filesystem::path> _salvageFrom;
};

}  // namespace df
