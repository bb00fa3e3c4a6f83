#include "engine/prefs/StoreFiles.h"

#include "engine/base/Log.h"

namespace df::StoreFiles {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(fs::path file, std::string_view suffix) {
  return file += suffix;
}

/// `what` says what is in the way. Only a plain file or folder is moved: anything else is not of the game's
/// making.
void MoveAside(const fs::path& place, std::string_view what) {
  std::error_code error;
  const auto type = fs::symlink_status(place, error).type();
  if (type != fs::file_type::regular && type != fs::file_type::directory) {
    Log::Error("{} is in the way of the game's files, and is left as it is", place.string());
    return;
  }
  try {
    const fs::path copy = SetAside(place);
    Log::Error("{} is {}; it is kept as {}", place.string(), what, copy.string());
  } catch (const fs::filesystem_error& failure) {
    Log::Error("{} is {}, and cannot be moved: {}", place.string(), what, failure.code().message());
  }
}

}  // namespace

fs::path DamagedName(const fs::path& file) {
  const auto numbered = [&](int number) { return WithSuffix(file, fmt::format(".damaged-{}", number)); };
  int number = 1;
  while (fs::exists(fs::symlink_status(numbered(number)))) ++number;
  return numbered(number);
}

fs::path SetAside(const fs::path& file) {
  const fs::path copy = DamagedName(file);
  fs::rename(file, copy);
  const fs::path log = WithSuffix(file, "-wal");
  if (fs::exists(log)) fs::rename(log, WithSuffix(copy, "-wal"));
  fs::remove(WithSuffix(file, "-shm"));
  return copy;
}

void MakeRoomFor(const fs::path& file) {
  std::error_code error;
  const fs::path folder = file.parent_path();
  if (const auto status = fs::status(folder, error); fs::exists(status) && !fs::is_directory(status))
    MoveAside(folder, "a file where the data folder should be");
  if (fs::is_directory(fs::symlink_status(file, error))) MoveAside(file, "a folder where a file should be");
}

}  // namespace df::StoreFiles
