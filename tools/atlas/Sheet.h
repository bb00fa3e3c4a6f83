#pragma once

#include "Image.h"

#include <cairo.h>
#include <array>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

using RsvgHandle = struct _RsvgHandle;  // NOLINT(bugprone-reserved-identifier): librsvg's own name

namespace df::atlas {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Canvas = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

/// One top-level `symbol` of a sheet. Lengths are in units, y pointing down.
struct Symbol {
  std::string id;
  std::string source;  ///< "file:line"
  std::string atlasName;
  double left = 0, top = 0, width = 0, height = 0;
  std::array<double, 4> border{};  ///< left, top, right, bottom
  double scale = 0;
};

/// An SVG file of sprites, checked against the format of docs/art.md. A fault throws with its file and line.
class Sheet {
 public:
  explicit Sheet(std::filesystem::path file);

  const std::vector<Symbol>& symbols() const { return _symbols; }

  /// Draws a symbol at `scale` pixels per unit, stretched up to a whole number of pixels.
  Surface Draw(const Symbol& symbol, double scale) const;
  Image Rasterize(const Symbol& symbol) const;

 private:
  std::string Where(std::ptrdiff_t offset) const;
  [[noreturn]] void Fail(pugi::xml_node node, const std::string& message) const;
  std::vector<double> ReadNumbers(pugi::xml_node node, const char* attribute, std::size_t count) const;
  Symbol ReadSymbol(pugi::xml_node node) const;
  void CheckElements(const pugi::xml_document& document) const;
  void LoadDrawing(pugi::xml_document& document);

  std::filesystem::path _file;
  std::string _text;
  std::string _atlasName;
  std::vector<Symbol> _symbols;
  std::shared_ptr<RsvgHandle> _drawing;
};

}  // namespace df::atlas
