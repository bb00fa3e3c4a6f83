#pragma once

#include "engine/base/Content.h"
#include "support/BareEngineTest.h"

namespace df {

/// Runs the build's content tools on sources written into the scratch folder.
class BakingTest : public BareEngineTest {
 protected:
  /// Each gives what the tool said when it failed, and nothing when it succeeded.
  std::string Atlas(std::string_view arguments) const {
    return RunTool(Content::BakedFolder().parent_path() / "tools/atlas", arguments);
  }
  std::string BakeAudio(std::string_view arguments) const {
    return RunTool(std::filesystem::canonical(Content::SourceFolder()).parent_path() / "tools/bake-audio.sh",
                   arguments);
  }

 private:
  std::string RunTool(const std::filesystem::path& tool, std::string_view arguments) const {
    const auto command =
        fmt::format("cd '{}' && '{}' {} >said 2>&1", folder.path().string(), tool.string(), arguments);
    return std::system(command.c_str()) == 0 ? "" : "failed: " + folder.Read("said");
  }
};

}  // namespace df
