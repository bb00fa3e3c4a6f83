#pragma once

#include <filesystem>

namespace df {

/// Keeps a second copy of the game off a data folder that one copy is using, since two copies would each
/// save over the other's progress. The lock is the system's, on the folder itself: it goes when the holder
/// ends in any way, so a copy that was killed never keeps the next one out, and no file is left behind.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// Whether another process holds the folder. A folder that cannot be locked at all (a file system without
  /// locks) is reported and counts as free, so that the game still starts.
  bool heldElsewhere() const { return _heldElsewhere; }

 private:
  int _descriptor = -1;
  bool _heldElsewhere = false;
};

}  // namespace df
