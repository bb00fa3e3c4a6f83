/*
 * Looks up the nodes standing under a named holder in a map and reads the number out of a marker's
 * name, for the stage code to turn into spawns and places.
 */
#include "battle/stage/Markers.h"

#include "battle/Map.h"
#include "core/utility/Conversions.h"
#include "core/utility/Hierarchy.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace df::Markers {

std::vector<Node*> In(const Map& map, std::string_view holder) {
  const Node* found = Utility::Search(map.node(), holder);
  return found ? found->Children() : std::vector<Node*>();
}

std::optional<int> Number(const Node& marker, std::string_view kind) {
  if (!marker.name.starts_with(kind)) return std::nullopt;
  const std::string_view rest = std::string_view(marker.name).substr(kind.size());
  // A name that merely begins with the kind, like "Warpgate", fails here and is logged.
  const auto number = rest.starts_with(':') ? Utility::TryParseInt(rest.substr(1)) : std::nullopt;
  if (!number) Log::Error("The marker {} is skipped: expected \"{}:\" and a number", marker.Path(), kind);
  return number;
}

}  // namespace df::Markers
