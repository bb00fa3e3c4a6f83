/*
 * Serves game files by relative path from two layers: texts held in memory, then the content
 * folder on disk. Reads, existence checks and listings all consult both, and an overlaid text
 * hides the disk file of the same path.
 */
#include "engine/base/Content.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/base/Error.h"
#include "engine/base/Service.h"

namespace df::Content {
namespace {

namespace fs = std::filesystem;

struct Overlays {
  std::map<std::string, std::string, std::less<>> files;
};

/// Searching from the executable lets the game start from any working directory.
fs::path FindBesideOrAboveProgram(std::string_view name) {
  const fs::path program = fs::read_symlink("/proc/self/exe");
  // The climb ends at the root, whose path has no relative part. Both folders must be there, so a
  // lone "content" on the way up is passed over.
  for (auto folder = program.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
    if (fs::is_directory(folder / "baked") && fs::is_directory(folder / name)) return folder / name;
  }
  throw Error("there is no folder \"{}\" beside or above {}", name, program.string());
}

bool IsOnDisk(std::string_view path) {
  const fs::path relative = fs::path(path).lexically_normal();
  // Normalising folds inner steps first: "Data/../../x" becomes "../x" and is refused, while
  // "Data/../x" becomes "x" and passes.
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return false;
  std::error_code ignored;
  return fs::is_regular_file(SourceFolder() / relative, ignored);
}

}  // namespace

const fs::path& SourceFolder() {
  // Searched once. If the search throws, the static stays unset and the next call searches again.
  static const fs::path folder = FindBesideOrAboveProgram("content");
  return folder;
}

const fs::path& BakedFolder() {
  static const fs::path folder = FindBesideOrAboveProgram("baked");
  return folder;
}

std::optional<std::string> Read(std::string_view path) {
  const auto& overlays = Service<Overlays>().files;
  // Overlay keys are matched as spelled, not normalised.
  if (const auto found = overlays.find(path); found != overlays.end()) return found->second;
  if (!IsOnDisk(path)) return std::nullopt;
  const std::ifstream file(SourceFolder() / path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return std::move(text).str();
}

bool Exists(std::string_view path) {
  return Service<Overlays>().files.contains(path) || IsOnDisk(path);
}

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
  // The set both sorts the paths and merges one that is on disk and overlaid too.
  std::set<std::string> paths;
  std::error_code missingFolder;
  for (const auto& entry : fs::recursive_directory_iterator(SourceFolder() / folder, missingFolder)) {
    paths.insert(entry.path().lexically_relative(SourceFolder()));
  }
  for (const auto& [path, text] : Service<Overlays>().files) {
    // The added slash keeps "Data" from matching "Database/x.xml".
    if (path.starts_with(std::string(folder) + "/")) paths.insert(path);
  }
  std::erase_if(paths, [&](const std::string& path) { return !path.ends_with(extension); });
  return {paths.begin(), paths.end()};
}

void Overlay(std::string path, std::string text) {
  Service<Overlays>().files[std::move(path)] = std::move(text);
}

}  // namespace df::Content
