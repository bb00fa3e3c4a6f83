#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace df {

/// A disk of its own, of a few hundred kilobytes, laid over a folder, that a test can fill up and free again.
/// Making one takes the right to mount (root): where that is missing, `mounted()` is false.
class SmallDisk {
 public:
  static constexpr int kKilobytes = 512;

  explicit SmallDisk(std::filesystem::path folder) : _folder(std::move(folder)) {
    const std::string options = "size=" + std::to_string(kKilobytes) + "k";
    _mounted = mount("deepfloor-test", _folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (_mounted) umount2(_folder.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return _mounted; }

  /// Takes every byte that is left.
  void Fill() const {
    const int filler = open((_folder / kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const std::string block(4096, '#');
    for (std::size_t size = block.size(); size > 0; size /= 2) {
      while (write(filler, block.data(), size) == static_cast<ssize_t>(size)) {
      }
    }
    close(filler);
  }
  void Free() const { std::filesystem::remove(_folder / kFiller); }

  /// The files that the game has left, leaving out the filler.
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(_folder)) {
      if (entry.path().filename() != kFiller) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
  }

 private:
  static constexpr const char* kFiller = "filler";

  std::filesystem::path _folder;
  bool _mounted = false;
};

}  // namespace df
