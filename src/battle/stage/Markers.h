#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace df {

class Map;
class Node;

/// A marker is a node of a map whose name is an instruction and whose position is the place for it.
namespace Markers {

inline constexpr std::string_view kAtStart = "Positions";
inline constexpr std::string_view kAfterClear = "Positions:AfterClear";

/// The children of the map's node of that name; none when it has no such node.
std::vector<Node*> In(const Map& map, std::string_view holder);

/// The 7 of "<kind>:7". Nothing for a marker of another kind, or for a faulty number, which is logged.
std::optional<int> Number(const Node& marker, std::string_view kind);

}  // namespace Markers
}  // namespace df
