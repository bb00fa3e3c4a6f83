// Has the bot play from a new game, and says how far it got.

#include <fmt/format.h>

#include <iostream>
#include <span>

#include "core/utility/Conversions.h"
#include "playthrough/Playthrough.h"

namespace df {
namespace {

// Caps the error lines printed by Run; its closing line still gives the full count.
constexpr std::size_t kMostErrorsShown = 20;
/// Milliseconds that a frame may take without drawing.
constexpr float kFrameBudget = 4;

// Options come as pairs of name and value, so an odd count is refused. A numeric option whose
// value does not parse matches no branch and falls to the last else, which refuses the whole line.
// A repeated option keeps its last value.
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
    } else if (name == "--timed" && number) {
      // Switches take a number too: "--timed 0" leaves it off, and any other number turns it on.
      options.timed = *number != 0;
    } else if (name == "--framing" && number) {
      options.framing = *number != 0;
    } else if (name == "--clock" && number) {
      options.clock = *number != 0;
    } else if (name == "--stranger" && number) {
      options.stranger = *number != 0;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

/// The time within which that share of the frames ran.
float Percentile(std::vector<float> times, double share) {
  // Without this, size() - 1 would wrap around for an empty list.
  if (times.empty()) return 0;
  // The rank is cut down, not rounded: of 10 times, a share of 0.99 gives 8.91 and so index 8, the
  // second longest. A share of 1 gives the longest.
  const auto rank = static_cast<std::size_t>(share * static_cast<double>(times.size() - 1));
  // Placing one element is enough here, and it reorders the by-value copy, not the caller's list.
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(rank), times.end());
  return times[rank];
}

void ReportTimes(const PlaythroughResult& result) {
  const auto over = std::ranges::count_if(result.frameTimes, [](float time) { return time > kFrameBudget; });
  std::cout << fmt::format(
      "frames: {} timed, median {:.3f} ms, 99% {:.3f} ms, 99.9% {:.3f} ms, longest {:.3f} ms, {} over {} "
      "ms\n",
      result.frameTimes.size(), Percentile(result.frameTimes, 0.5), Percentile(result.frameTimes, 0.99),
      Percentile(result.frameTimes, 0.999), Percentile(result.frameTimes, 1), over, kFrameBudget);
  std::cout << fmt::format("loads: {}, median {:.3f} ms, longest {:.3f} ms\n", result.loadTimes.size(),
                           Percentile(result.loadTimes, 0.5), Percentile(result.loadTimes, 1));
}

int Run(const PlaythroughOptions& options) {
  const PlaythroughResult result = PlayThrough(options, std::cout);
  if (options.timed) ReportTimes(result);
  std::cout << result.framing << result.clock;
  // first() must not ask for more than the list holds, hence the min.
  for (const auto& error : std::span(result.errors).first(std::min(result.errors.size(), kMostErrorsShown))) {
    std::cout << "error: " << error << '\n';
  }
  std::cout << fmt::format("stage={} ended={:d} frames={} deaths={} errors={}\n", result.stage, result.ended,
                           result.frames, result.deaths, result.errors.size());
  // Reaching the goal with errors on the way still counts as failure. A bad command line returns 2
  // from main, so a script can tell the two apart.
  return result.arrived && result.errors.empty() ? 0 : 1;
}

}  // namespace
}  // namespace df

int main(int argc, char** argv) {
  // Without arguments the list is empty, which is an even count, so the defaults are played.
  if (const auto options = df::ParseOptions(std::span(argv, argc).subspan(1))) return df::Run(*options);
  std::cerr << "usage: playthrough [--seed N] [--until STAGE] [--quits N] [--shots DIR] [--timed 1] "
               "[--framing 1] [--clock 1] [--stranger 1]\n";
  return 2;
}
