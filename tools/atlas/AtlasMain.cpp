/*
 * Command line of the atlas tool: main hands the words after the command to Run, which picks the
 * action. Usage goes to the error stream when the words make no command, and so does the message
 * of an exception; both end with exit code 1.
 */
#include "Commands.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = R"(usage: atlas bake GROUP.atlas SHEET.svg...
       atlas index INDEX.xml GROUP.atlas...
       atlas preview [--zoom FACTOR] OUT.png SHEET.svg...
)";

/// Returns false when the arguments make no command.
bool Run(const std::string& command, df::atlas::Files arguments) {
  double zoom = 1;
  // More than two words are required so that an output name is left after the option is cut off.
  if (arguments.size() > 2 && arguments[0] == "--zoom") {
    // Throws on a word that is no number, which main reports.
    zoom = std::stod(arguments[1]);
    arguments = arguments.subspan(2);
  }
  const auto& output = arguments.front();
  const auto inputs = arguments.subspan(1);
  // A forgotten output name must not cost the first sheet.
  if (output.extension() == ".svg") return false;

  if (command == "bake") {
    df::atlas::BakeGroup(output, inputs);
  } else if (command == "index") {
    df::atlas::WriteIndex(output, inputs);
  } else if (command == "preview") {
    df::atlas::WritePreview(output, inputs, zoom);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // The vector is a temporary that lives until Run returns, so the span into it stays valid.
    if (argc > 2 && Run(argv[1], std::vector<std::filesystem::path>(argv + 2, argv + argc))) return 0;
    std::cerr << kUsage;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
  }
  return 1;
}
