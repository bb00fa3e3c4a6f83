/*
 * Translates a Tiled map into the markup of a node template. MapReader checks the grid first, then
 * goes through the map's children in file order: tilesets fill a table of first ids, tile layers
 * become nodes with a TileLayer, and object layers become nodes with a child for each object.
 * Custom properties are applied last to each node, through ApplyProperty, when the components made
 * by the reader are already there to receive them. Whatever it cannot translate raises a
 * ContentError with the place in the map file.
 */
#include "engine/tilemap/TiledMap.h"

#include <cctype>
#include <filesystem>
#include <map>

#include "engine/render/Sprite.h"

namespace df {
namespace {

/// Tiles lie behind everything else, and each layer a little in front of the one before.
constexpr float kFirstLayerDepth = 110;
constexpr float kLayerSpacing = 0.1f;
// Also keeps columns times rows within an int: 4096 * 4096 is 16,777,216.
constexpr int kLongestSide = 4096;

void Put(XmlElement& element, std::string name, std::string value) {
  element.Set({std::move(name), std::move(value), element.where});
}

/// The component of that class in the markup of a node; it is added when there is none.
XmlElement& ComponentOf(XmlElement& node, std::string_view type, const SourceLocation& where) {
  // The result refers into node.children, so callers finish writing through it before they add
  // further children.
  const auto found = std::ranges::find(node.children, type, &XmlElement::name);
  if (found != node.children.end()) return *found;
  return node.children.emplace_back(XmlElement{.name = std::string(type), .where = where});
}

/// "layer" is an attribute of the node, "Warp" adds a component, "Warp.alwaysOn" sets its field, and
/// "Child/..." does any of these to a descendant.
void ApplyProperty(XmlElement& node, std::string_view name, const std::string& value,
                   const SourceLocation& where) {
  // Splits at the last slash. "Door/Lamp/Light.color" adds an Edit named "Door/Lamp" and then
  // applies "Light.color" to it.
  if (const auto slash = name.rfind('/'); slash != std::string_view::npos) {
    XmlElement& edit = node.children.emplace_back(XmlElement{.name = "Edit", .where = where});
    Put(edit, "name", std::string(name.substr(0, slash)));
    return ApplyProperty(edit, name.substr(slash + 1), value, where);
  }
  // A capital first letter marks a component. The cast is needed because std::isupper is undefined
  // for negative values.
  if (name.empty() || !std::isupper(static_cast<unsigned char>(name.front()))) {
    // Only the root is called "Template", so a "template" property of the map becomes "extends",
    // while on other nodes it keeps its name.
    return node.Set(
        {name == "template" && node.name == "Template" ? "extends" : std::string(name), value, where});
  }
  const auto dot = name.find('.');
  XmlElement& component = ComponentOf(node, name.substr(0, dot), where);
  // Without a dot the component is merely made sure of, and the value is not used.
  if (dot != std::string_view::npos) component.Set({std::string(name.substr(dot + 1)), value, where});
}

void ApplyProperties(XmlElement& node, const XmlElement& source) {
  const XmlElement* properties = source.FindChild("properties");
  if (!properties) return;
  // Tiled writes a value of several lines as the element's text and not as an attribute, hence the
  // fallback.
  for (const auto& property : properties->children) {
    ApplyProperty(node, property.Require("name"), property.Get("value", property.text), property.where);
  }
}

XmlElement NodeFor(const XmlElement& source) {
  XmlElement node{.name = "Node", .where = source.where};
  if (const auto* name = source.FindAttribute("name"); name && !name->value.empty()) node.Set(*name);
  return node;
}

class MapReader {
 public:
  explicit MapReader(std::string_view path) : _map(XmlElement::Load(path)), _path(path) {}

  XmlElement Read() {
    // Has to come first, since cells and objects are checked and placed by the size of the grid.
    ReadGrid();
    XmlElement root{.name = "Template", .where = _map.where};
    Put(root, "extends", "Map");
    for (const auto& child : _map.children) {
      if (child.name == "tileset") {
        // Tile ids are resolved while a layer is read, so a tileset has to stand before the layers
        // that use it.
        AddTileset(child);
      } else if (child.name == "layer") {
        root.children.push_back(ReadTileLayer(child));
      } else if (child.name == "objectgroup") {
        root.children.push_back(ReadObjectLayer(child));
      } else if (child.name != "properties" && child.name != "editorsettings") {
        throw ContentError(child.where, "expected a tileset, a tile layer or an object layer, found <{}>",
                           child.name);
      }
    }
    ApplyProperties(root, _map);
    return root;
  }

 private:
  void ReadGrid() {
    if (_map.name != "map" || _map.Require("orientation") != "orthogonal" || _map.Get("infinite", 0) != 0) {
      throw ContentError(_map.where, "expected an orthogonal <map> of a fixed size");
    }
    const auto side = [this](std::string_view name) {
      const int value = _map.Require<int>(name);
      if (value < 1 || value > kLongestSide)
        throw ContentError(_map.where, "{} must be 1 to {}", name, kLongestSide);
      return value;
    };
    _columns = side("width");
    _rows = side("height");
    _tileSize = {side("tilewidth"), side("tileheight")};
  }

  void AddTileset(const XmlElement& entry) {
    const auto* source = entry.FindAttribute("source");
    const auto load = [&] {
      // The path in the map is relative to the map's own folder: "../tiles/a.tsx" in
      // "maps/town.tmx" becomes "tiles/a.tsx".
      return XmlElement::Load((_path.parent_path() / source->value).lexically_normal().string());
    };
    const XmlElement tileset = source ? Blaming(entry.where, "tileset", load) : entry;
    // The first id is taken from the map's entry even for an external tileset, because it differs
    // from map to map.
    _tilesetsByFirstId[entry.Require<int>("firstgid")] = tileset.Require("name");
  }

  std::string SpriteOf(std::int64_t id, const SourceLocation& where) const {
    // Finds the last tileset that starts at or before the id. With tilesets at 1 and 65, id 70 is
    // tile 5 of the second, and its sprite is that tileset's name followed by "_5". Tiled marks
    // flips in the top bits of the id, so a flipped tile gets a huge number that matches no
    // sprite, and ends in the error below.
    if (auto tileset = _tilesetsByFirstId.upper_bound(id); tileset != _tilesetsByFirstId.begin()) {
      --tileset;
      std::string name = fmt::format("{}_{}", tileset->second, id - tileset->first);
      if (Sprites::Find(name)) return name;
    }
    throw ContentError(where, "no tileset has a tile {}; tiles cannot be flipped or turned", id);
  }

  XmlElement ReadTileLayer(const XmlElement& layer) {
    XmlElement node = NodeFor(layer);
    // The first tile layer gets 110, the second 109.9. Object layers do not count.
    Put(node, "z", fmt::format("{}", kFirstLayerDepth - kLayerSpacing * _tileLayerCount++));
    XmlElement& tiles = ComponentOf(node, "TileLayer", layer.where);
    Put(tiles, "columns", std::to_string(_columns));
    Put(tiles, "tileSize", TextCodec<Vec2>::Format(_tileSize));
    Put(tiles, "color", fmt::format("1 1 1 {}", layer.Get("opacity", 1.f)));
    ReadCells(layer, tiles);
    // Comes after the last use of `tiles`, as a property may add a component to the node. By now
    // "TileLayer.color" finds the component made above.
    ApplyProperties(node, layer);
    return node;
  }

  void ReadCells(const XmlElement& layer, XmlElement& tiles) const {
    const XmlElement* data = layer.FindChild("data");
    if (!data || data->Get<std::string>("encoding", "") != "csv")
      throw ContentError(layer.where, "expected CSV <data>");
    const auto ids = Split(data->text, ",");
    if (std::ssize(ids) != _columns * _rows) {
      throw ContentError(data->where, "expected {} by {} tiles, found {}", _columns, _rows, ids.size());
    }

    // Id 0 holds place 0 from the start, so empty cells need no sprite and the palette counts from
    // 1, as TileLayer expects. The ids 0, 7, 9, 7 give the cells "0,1,2,1," and a palette of two
    // sprites.
    std::map<std::int64_t, std::size_t> places{{0, 0}};
    std::string palette, cells;
    for (int i = 0; i < std::ssize(ids); ++i) {
      // Counts on one row of the grid per line, beginning on the line after <data>. With 10
      // columns, tile 25 is reported 3 lines below the tag.
      const SourceLocation where{data->where.file, data->where.line + 1 + i / _columns};
      const auto id = Blaming(where, "tile", [&] { return FromText<std::int64_t>(ids[i]); });
      const auto [place, isNew] = places.try_emplace(id, places.size());
      if (isNew) palette += SpriteOf(id, where) + ",";
      cells += fmt::format("{},", place->second);
    }
    Put(tiles, "palette", palette);
    Put(tiles, "cells", cells);
  }

  XmlElement ReadObjectLayer(const XmlElement& layer) const {
    XmlElement node = NodeFor(layer);
    Put(node, "layer", "Default");
    for (const auto& object : layer.children) {
      if (object.name == "object") node.children.push_back(ReadObject(object));
    }
    ApplyProperties(node, layer);
    return node;
  }

  XmlElement ReadObject(const XmlElement& object) const {
    // Other shapes, such as ellipses and polygons, show themselves by a child element, while a
    // tile placed as an object has a "gid" instead.
    for (const auto& child : object.children) {
      if (child.name == "point" || child.name == "properties") continue;
      throw ContentError(child.where, "an object must be a point or a rectangle, not <{}>", child.name);
    }
    if (object.FindAttribute("gid"))
      throw ContentError(object.where, "an object must be a point or a rectangle");

    XmlElement node = NodeFor(object);
    // The "type" attribute goes first and "class" stands in when it is absent.
    const auto source = object.Get("type", object.Get<std::string>("class", ""));
    if (!source.empty()) Put(node, "template", source);

    // Tiled measures downwards from the top left corner, and turns a rectangle clockwise about its own.
    const Vec2 size(object.Get("width", 0.f), object.Get("height", 0.f));
    const float rotation = -object.Get("rotation", 0.f);
    // Moves the origin to the middle of the map and turns y upwards. On 20 by 10 tiles of 32, the
    // point (64, 32) becomes (-256, 128).
    const Vec2 corner(object.Require<float>("x") - _columns * _tileSize.x / 2,
                      _rows * _tileSize.y / 2 - object.Require<float>("y"));
    // A node sits at the centre of its rectangle, so half the size is added to the corner. It goes
    // through the rotation first, because the rectangle turns about that corner.
    Put(node, "position",
        TextCodec<Vec2>::Format(Affine::From(corner, rotation, Vec2(1)).Apply({size.x / 2, -size.y / 2})));
    if (rotation != 0) Put(node, "rotation", TextCodec<float>::Format(rotation));
    // A point has no size and gets no collider. A rectangle that names no template becomes a
    // trigger.
    if (size != Vec2(0)) {
      XmlElement& box = ComponentOf(node, "BoxCollider", object.where);
      Put(box, "size", TextCodec<Vec2>::Format(size));
      if (source.empty()) Put(box, "isTrigger", "true");
    }
    ApplyProperties(node, object);
    return node;
  }

  XmlElement _map;
  std::filesystem::path _path;
  int _columns = 0, _rows = 0;
  Vec2 _tileSize{0};
  // Sorted by first id, which the search in SpriteOf relies on.
  std::map<std::int64_t, std::string> _tilesetsByFirstId;
  int _tileLayerCount = 0;
};

}  // namespace

XmlElement ReadTiledMap(std::string_view contentPath) {
  // Each map gets a reader of its own, since the tilesets and the layer count build up during
  // Read.
  return MapReader(contentPath).Read();
}

}  // namespace df
