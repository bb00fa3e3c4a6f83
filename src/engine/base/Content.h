#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The game's files. Paths are relative to the content folder, as in "Data/Units.xml".
namespace df::Content {

/// The folder of text sources, and that of the atlases and sounds the build made from them.
const std::filesystem::path& SourceFolder();
const std::filesystem::path& BakedFolder();

/// Nothing when there is no such file, or the path leads out of the content folder.
std::optional<std::string> Read(std::string_view path);
bool Exists(std::string_view path);

/// The sorted paths of the files in and below `folder` whose names end in `extension`.
std::vector<std::string> List(std::string_view folder, std::string_view extension);

/// Adds or replaces a file in memory, for as long as the Engine runs.
void Overlay(std::string path, std::string text);

}  // namespace df::Content
