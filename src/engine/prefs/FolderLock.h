#pragma once

#include <filesystem>

namespace df {

/// Keeps a second copy of the game off a data folder that one copy is using, since two copies would each
/// save over the other's progress. The lock is the system's, on the folder itself: it goes when the holder
/// ends in any way, so a copy that was killed never keeps the next one out, and no file is left behind.
class FolderLock {
 public:
  /// Makes the folder first when it is not there, as the Engine would.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// Whether another process holds the folder.
  bool heldElsewhere() const { return _heldElsewhere; }
  /// Whether the folder could not be opened at all (a link that leads nowhere, a place without the right to
  /// make it), so that nothing keeps another copy off it. A folder that opens but cannot be locked (a file
  /// system without locks) is only reported, so that the game still starts.
  bool unusable() const { return _unusable; }

 private:
  int _descriptor = -1;
  bool _heldElsewhere = false;
  bool _unusable = false;
};

}  // namespace df
