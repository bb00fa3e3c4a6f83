#pragma once

#include <string_view>

#include "engine/base/Xml.h"

namespace df {

/// Reads a map made with Tiled and gives the <Template> that it stands for; docs/maps.md has the rules.
/// Every piece of it keeps its line in the map file, for the errors that building it may bring.
XmlElement ReadTiledMap(std::string_view contentPath);

}  // namespace df
