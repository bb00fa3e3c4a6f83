// Has the bot play from a new game, and says how far it got.

#include <fmt/format.h>

#include <iostream>
#include <span>

#include "core/utility/Conversions.h"
#include "playthrough/Playthrough.h"

namespace df {
namespace {

constexpr std::size_t kMostErrorsShown = 20;

std::optional<PlaythroughOptions> ParseOptions(std::span<char*> arguments) {
  if (arguments.size() % 2 != 0) return std::nullopt;
  PlaythroughOptions options;
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    const std::string_view name = arguments[i], value = arguments[i + 1];
    const auto number = Utility::TryParseInt(value);
    if (name == "--seed" && number) {
      options.seed = *number;
    } else if (name == "--until" && number) {
      options.until = *number;
    } else if (name == "--quits" && number) {
      options.quits = *number;
    } else if (name == "--shots") {
      options.shots = value;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

int Run(const PlaythroughOptions& options) {
  const PlaythroughResult result = PlayThrough(options, std::cout);
  for (const auto& error : std::span(result.errors).first(std::min(result.errors.size(), kMostErrorsShown))) {
    std::cout << "error: " << error << '\n';
  }
  std::cout << fmt::format("stage={} ended={:d} frames={} deaths={} errors={}\n", result.stage, result.ended,
                           result.frames, result.deaths, result.errors.size());
  return result.arrived && result.errors.empty() ? 0 : 1;
}

}  // namespace
}  // namespace df

int main(int argc, char** argv) {
  if (const auto options = df::ParseOptions(std::span(argv, argc).subspan(1))) return df::Run(*options);
  std::cerr << "usage: playthrough [--seed N] [--until STAGE] [--quits N] [--shots DIR]\n";
  return 2;
}
