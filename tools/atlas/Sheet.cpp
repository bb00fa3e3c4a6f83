/*
 * Loads one SVG sheet of symbols, validates it, and renders each symbol to pixels on request. The
 * constructor does all the parsing: it checks the whole tree, reads the symbols, then rewrites the
 * tree and hands it to librsvg, so a constructed Sheet is ready to draw. Draw renders one symbol
 * through the handle kept in _drawing, and Rasterize turns that surface into an Image with
 * straight alpha. Failures in any step become exceptions that name the file, mostly with a line.
 */
#include "Sheet.h"

#include <librsvg/rsvg.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace df::atlas {
namespace {

constexpr double kDefaultScale = 3;
constexpr double kLargestSide = 4000;

std::string InstanceId(const Symbol& symbol) {
  // LoadDrawing writes this id and Draw looks it up, so both must build it here.
  return "sprite-of-" + symbol.id;
}

int PixelCount(double units, double scale) {
  // The small subtraction keeps rounding noise from adding a pixel: 24.0000000001 gives 24, while
  // 24.1 gives 25. A tiny size still gets one pixel.
  return std::max(1, int(std::ceil(units * scale - 1e-6)));
}

/// The id that `href="#id"` or `fill="url(#id)"` points at; empty for any other attribute.
std::string ReferencedId(pugi::xml_attribute attribute) {
  const std::string name = attribute.name(), value = attribute.value();
  if (name.ends_with("href") && value.starts_with('#')) return value.substr(1);
  // In "url(#a)" the bracket is at index 6, so one character from index 5 is taken: "a".
  if (value.starts_with("url(#")) return value.substr(5, value.find(')') - 5);
  return {};
}

[[noreturn]] void Throw(const std::string& where, GError* error) {
  // The text is copied first because g_error_free releases it.
  const std::string message = where + ": " + error->message;
  g_error_free(error);
  throw std::runtime_error(message);
}

}  // namespace

Sheet::Sheet(std::filesystem::path file) : _file(std::move(file)) {
  std::ifstream stream(_file);
  if (!stream) throw std::runtime_error(_file.string() + ": cannot be read");
  // The text is kept as read, since Where counts its newlines to turn parser offsets into line
  // numbers.
  _text.assign(std::istreambuf_iterator<char>(stream), {});

  pugi::xml_document document;
  if (const auto result = document.load_buffer(_text.data(), _text.size()); !result) {
    throw std::runtime_error(Where(result.offset) + ": " + result.description());
  }
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "svg") Fail(root, "expected <svg>");
  // Must run before LoadDrawing, which adds elements and ids of its own to the same tree.
  CheckElements(document);
  // Set before the symbols are read, because ReadSymbol falls back to it.
  _atlasName = root.attribute("data-atlas").as_string(_file.stem().c_str());
  for (const pugi::xml_node node : root.children("symbol")) _symbols.push_back(ReadSymbol(node));
  LoadDrawing(document);
}

std::string Sheet::Where(std::ptrdiff_t offset) const {
  const auto end = _text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(_text));
  return _file.string() + ":" + std::to_string(1 + std::count(_text.begin(), end, '\n'));
}

void Sheet::Fail(pugi::xml_node node, const std::string& message) const {
  throw std::runtime_error(Where(node.offset_debug()) + ": " + message);
}

std::vector<double> Sheet::ReadNumbers(pugi::xml_node node, const char* attribute, std::size_t count) const {
  std::string text = node.attribute(attribute).value();
  std::ranges::replace(text, ',', ' ');
  std::istringstream stream(text);
  std::vector<double> numbers;
  for (double number; stream >> number;) numbers.push_back(number);
  // Extraction that stops at a word such as "px" leaves the stream short of its end. A missing
  // attribute yields no numbers and fails on the count.
  if (!stream.eof() || numbers.size() != count) {
    Fail(node, "expected " + std::to_string(count) + " number(s) in " + attribute + "=\"" + text + "\"");
  }
  return numbers;
}

Symbol Sheet::ReadSymbol(pugi::xml_node node) const {
  // The source is stored as text because the parsed document is gone once the constructor returns.
  Symbol symbol{.id = node.attribute("id").value(), .source = Where(node.offset_debug())};
  if (symbol.id.empty()) Fail(node, "expected an id on <symbol>");
  symbol.atlasName = node.attribute("data-atlas").as_string(_atlasName.c_str());

  const auto box = ReadNumbers(node, "viewBox", 4);
  symbol.left = box[0];
  symbol.top = box[1];
  symbol.width = box[2];
  symbol.height = box[3];

  // The symbol's own data-scale wins, then the one on its parent, then the default.
  const pugi::xml_node scaled = node.attribute("data-scale") ? node : node.parent();
  symbol.scale = scaled.attribute("data-scale") ? ReadNumbers(scaled, "data-scale", 1)[0] : kDefaultScale;
  if (std::min({symbol.width, symbol.height, symbol.scale}) <= 0)
    Fail(node, "expected a positive size and scale");
  // At the default scale a side of 1333 units passes with 3999 pixels, and 1334 fails with 4002.
  if (std::max(symbol.width, symbol.height) * symbol.scale > kLargestSide) {
    Fail(node, "too large for a texture; lower its data-scale");
  }

  if (node.attribute("data-border"))
    std::ranges::copy(ReadNumbers(node, "data-border", 4), symbol.border.begin());
  const auto [left, top, right, bottom] = symbol.border;
  // Opposite borders may meet but not overlap: 12 and 12 fit a width of 24, 12 and 13 do not.
  if (std::ranges::min(symbol.border) < 0 || left + right > symbol.width || top + bottom > symbol.height) {
    Fail(node, "expected a data-border that fits inside the viewBox");
  }
  return symbol;
}

// The renderer passes over all of these in silence and leaves a hole in the picture.
void Sheet::CheckElements(const pugi::xml_document& document) const {
  const pugi::xpath_node_set elements = document.select_nodes("//*");
  std::set<std::string> ids;
  // All ids are gathered before references are checked, so an element may refer to one defined
  // further down.
  for (const pugi::xpath_node& element : elements) {
    const pugi::xml_node node = element.node();
    const std::string id = node.attribute("id").value();
    if (!id.empty() && !ids.insert(id).second) Fail(node, "the id \"" + id + "\" is used twice");
    if (std::string_view(node.name()) == "text") Fail(node, "<text> depends on installed fonts; draw paths");
  }
  for (const pugi::xpath_node& element : elements) {
    std::set<std::string> names;
    for (const pugi::xml_attribute attribute : element.node().attributes()) {
      const std::string name = attribute.name(), id = ReferencedId(attribute);
      if (!names.insert(name).second) Fail(element.node(), "the attribute " + name + " is given twice");
      if (!id.empty() && !ids.contains(id))
        Fail(element.node(), "nothing in this sheet has the id \"" + id + "\"");
    }
  }
}

// A symbol shows only where it is used, so each gets an instance that can be drawn by its id. The root loses
// its own frame, which makes one unit one pixel until Draw scales it.
void Sheet::LoadDrawing(pugi::xml_document& document) {
  pugi::xml_node root = document.document_element();
  for (const char* attribute : {"viewBox", "width", "height"}) root.remove_attribute(attribute);
  for (const Symbol& symbol : _symbols) {
    // With no x or y, and a size equal to the viewBox, the instance puts the symbol's left and top
    // at the origin without scaling it.
    pugi::xml_node instance = root.append_child("use");
    instance.append_attribute("id") = InstanceId(symbol).c_str();
    instance.append_attribute("href") = ("#" + symbol.id).c_str();
    instance.append_attribute("width") = symbol.width;
    instance.append_attribute("height") = symbol.height;
  }
  std::ostringstream stream;
  document.save(stream, "", pugi::format_raw);
  const std::string svg = stream.str();

  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) Throw(_file.string(), error);
  // Copies of a Sheet share this one handle, and the last to go unrefs it.
  _drawing.reset(handle, g_object_unref);
}

Surface Sheet::Draw(const Symbol& symbol, double scale) const {
  const int width = PixelCount(symbol.width, scale), height = PixelCount(symbol.height, scale);
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  const Canvas canvas(cairo_create(surface.get()), cairo_destroy);
  // The factors come from the rounded size so the symbol fills the surface: 10.5 units at scale 3
  // become 32 pixels, a factor of about 3.05.
  cairo_scale(canvas.get(), width / symbol.width, height / symbol.height);

  // In units, not pixels, since the canvas is already scaled.
  const RsvgRectangle viewport{0, 0, symbol.width, symbol.height};
  GError* error = nullptr;
  if (!rsvg_handle_render_layer(_drawing.get(), canvas.get(), ("#" + InstanceId(symbol)).c_str(), &viewport,
                                &error)) {
    Throw(symbol.source, error);
  }
  // Completes pending drawing before Rasterize reads the pixel memory directly.
  cairo_surface_flush(surface.get());
  return surface;
}

Image Sheet::Rasterize(const Symbol& symbol) const {
  const Surface surface = Draw(symbol, symbol.scale);
  // One pointer can walk the whole surface because ARGB32 rows are four bytes per pixel with no
  // padding between them.
  const auto* premultiplied =
      reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
  Image image(cairo_image_surface_get_width(surface.get()), cairo_image_surface_get_height(surface.get()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const std::uint32_t argb = *premultiplied++, alpha = argb >> 24;
      // Avoids dividing by zero below.
      if (alpha == 0) continue;
      const auto channel = [&](int shift) {
        // Undoes the premultiplication, rounding to nearest: a stored 64 at alpha 128 gives (16320
        // + 64) / 128 = 128. The cap keeps a channel larger than its alpha from wrapping around in
        // eight bits.
        return std::uint8_t(std::min(255u, ((argb >> shift & 255) * 255 + alpha / 2) / alpha));
      };
      image.at(x, y) = {channel(16), channel(8), channel(0), std::uint8_t(alpha)};
    }
  }
  image.BleedColour();
  return image;
}

}  // namespace df::atlas
