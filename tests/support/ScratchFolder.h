/*
 * Ties a uniquely named folder under the system's temporary path to an object's lifetime, with
 * helpers that read and write whole files in it by name.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Error.h"

namespace df {

/// An empty folder that is removed, with all it then holds, along with this object.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string name = std::filesystem::temp_directory_path() / "deepfloor-XXXXXX";
    if (!mkdtemp(name.data())) throw Error("cannot make the folder {}", name);
    _path = name;
  }
  // A copy would remove the same folder a second time, while the other object still used it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }

  const std::filesystem::path& path() const { return _path; }
  std::filesystem::path operator/(std::string_view name) const { return _path / name; }

  std::string Read(std::string_view name) const {
    std::ifstream file(_path / name, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(file), {}};
  }
  void Write(std::string_view name, std::string_view bytes) const {
    // The stream is a temporary, so the file is flushed and closed when the statement ends.
    // Earlier content is replaced.
    std::ofstream(_path / name, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path _path;
};

}  // namespace df
