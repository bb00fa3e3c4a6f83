#include "engine/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"

namespace df {

FolderLock::FolderLock(const std::filesystem::path& folder) {
  _descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (_descriptor >= 0 && flock(_descriptor, LOCK_EX | LOCK_NB) == 0) return;
  const int error = errno;
  if (_descriptor >= 0) close(std::exchange(_descriptor, -1));
  _heldElsewhere = error == EWOULDBLOCK;
  if (!_heldElsewhere)
    Log::Warning("{} cannot be locked, so another copy of the game could use it too: {}", folder.string(),
                 std::strerror(error));
}

FolderLock::~FolderLock() {
  if (_descriptor >= 0) close(_descriptor);
}

}  // namespace df
