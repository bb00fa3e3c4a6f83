/*
 * Opens a data folder and holds an exclusive flock on it for as long as the object lives.
 */
#include "engine/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/prefs/StoreFiles.h"

namespace df {
namespace {

int OpenFolder(const std::filesystem::path& folder) {
  // A flock belongs to the open file, so without O_CLOEXEC a program started by the game could
  // inherit the descriptor and keep the lock alive.
  return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
  _descriptor = OpenFolder(folder);
  if (_descriptor < 0 && (errno == ENOENT || errno == ENOTDIR)) {
    // Nobody can hold a folder that is not there yet.
    StoreFiles::PrepareFolder(folder);
    _descriptor = OpenFolder(folder);
  }
  if (_descriptor < 0) {
    _unusable = true;
    Log::Error("{} cannot be opened, so nothing would keep another copy of the game off it: {}",
               folder.string(), std::strerror(errno));
    return;
  }
  if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) return;
  // Saved first, because close may overwrite errno.
  const int error = errno;
  close(std::exchange(_descriptor, -1));
  // With LOCK_NB a lock held elsewhere fails at once with EWOULDBLOCK instead of waiting.
  _heldElsewhere = error == EWOULDBLOCK;
  if (!_heldElsewhere)
    Log::Warning("{} cannot be locked, so another copy of the game could use it too: {}", folder.string(),
                 std::strerror(error));
}

FolderLock::~FolderLock() {
  if (_descriptor >= 0) close(_descriptor);
}

}  // namespace df
