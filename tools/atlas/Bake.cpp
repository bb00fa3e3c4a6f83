/*
 * Turns sprite sheets into packed page images with an XML manifest, and joins such manifests into
 * one index. BakeGroup rasterizes the symbols into entries, Pack spreads their rectangles over
 * pages, Compose draws each page and Describe records where each sprite went. An entry's index
 * travels as the rectangle's id through all these steps, so the entries must keep their order once
 * packing has begun. WriteIndex works from saved manifests alone and needs no sheets.
 */
#include "Commands.h"
#include "Sheet.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace df::atlas {
namespace {

/// Larger than any sprite that a sheet accepts, with its margin.
constexpr int kPageSide = 4096;
// Pixels of repeated edge on each side of a sprite, so that filtering at its border does not pick
// up a neighbour.
constexpr int kMargin = 2;

struct Entry {
  Symbol symbol;
  Image image;
};

/// The rectangles of one page, margins included; each `id` is the index of its entry.
using Page = std::vector<stbrp_rect>;

/// Moves as many of `waiting` as fit onto a new page.
Page FillPage(std::vector<stbrp_rect>& waiting) {
  stbrp_context context;
  // One node for each pixel of the page's width; with fewer, the packer may have to round widths
  // up. The nodes must outlive the packing call, as the context points into them.
  std::vector<stbrp_node> nodes(kPageSide);
  stbrp_init_target(&context, kPageSide, kPageSide, nodes.data(), kPageSide);
  stbrp_pack_rects(&context, waiting.data(), int(waiting.size()));

  // Moves the packed rectangles to the end and returns that part. Both parts keep their order.
  const auto packed =
      std::ranges::stable_partition(waiting, [](const stbrp_rect& rect) { return !rect.was_packed; });
  Page page(packed.begin(), packed.end());
  // Erased after the copy, as packed points into the same vector. What remains waits for the next
  // page.
  waiting.erase(packed.begin(), packed.end());
  return page;
}

std::vector<Page> Pack(const std::vector<Entry>& entries) {
  std::vector<Page> pages;
  std::vector<stbrp_rect> waiting;
  // Rectangles carry both margins: a sprite of 60 by 40 asks for 64 by 44. Pack then fills pages
  // until nothing waits, which ends because each sprite fits on an empty page.
  for (int id = 0; const Entry& entry : entries) {
    waiting.push_back(
        {.id = id++, .w = entry.image.width() + 2 * kMargin, .h = entry.image.height() + 2 * kMargin});
  }
  while (!waiting.empty()) pages.push_back(FillPage(waiting));
  return pages;
}

Image Compose(const Page& page, const std::vector<Entry>& entries) {
  // The page shrinks to the farthest right and bottom edge in use instead of keeping its full
  // side.
  int width = 0, height = 0;
  for (const stbrp_rect& rect : page) {
    width = std::max(width, rect.x + rect.w);
    height = std::max(height, rect.y + rect.h);
  }
  Image image(width, height);
  for (const stbrp_rect& rect : page) {
    image.PasteExtruded(entries[rect.id].image, rect.x + kMargin, rect.y + kMargin, kMargin);
  }
  return image;
}

void Describe(pugi::xml_node node, const Entry& entry, const stbrp_rect& rect) {
  const Symbol& symbol = entry.symbol;
  node.append_attribute("name") = symbol.id.c_str();
  node.append_attribute("atlas") = entry.symbol.atlasName.c_str();
  // The margin is left out of x and y, so they point at the sprite's own pixels. The pivot is a
  // fraction of the size, counted from the left and from the bottom: left -16 of width 64 gives
  // 0.25, top -48 of height 64 gives 1 - 0.75 = 0.25.
  const std::pair<const char*, double> numbers[] = {
      {"x", rect.x + kMargin},
      {"y", rect.y + kMargin},
      {"w", entry.image.width()},
      {"h", entry.image.height()},
      {"width", symbol.width},
      {"height", symbol.height},
      {"pivotX", -symbol.left / symbol.width},
      {"pivotY", 1 + symbol.top / symbol.height},
      {"left", symbol.border[0]},
      {"top", symbol.border[1]},
      {"right", symbol.border[2]},
      {"bottom", symbol.border[3]},
  };
  for (const auto& [name, value] : numbers) node.append_attribute(name) = float(value);
  // Kept for the message about a name defined twice; WriteIndex strips it from the index.
  node.append_attribute("source") = symbol.source.c_str();
}

void Save(const pugi::xml_document& document, const std::filesystem::path& file) {
  if (!document.save_file(file.c_str(), "  "))
    throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace

void BakeGroup(const std::filesystem::path& manifest, Files sheets) {
  std::vector<Entry> entries;
  for (const auto& file : sheets) {
    const Sheet sheet(file);
    for (const Symbol& symbol : sheet.symbols()) entries.push_back({symbol, sheet.Rasterize(symbol)});
  }

  pugi::xml_document document;
  pugi::xml_node root = document.append_child("Pages");
  for (int number = 0; const Page& page : Pack(entries)) {
    // Pages count from 0 within the group: hud.atlas gives hud_0.png, hud_1.png and so on.
    const std::string name = manifest.stem().string() + "_" + std::to_string(number++) + ".png";
    const Image image = Compose(page, entries);
    image.WritePng(manifest.parent_path() / name);

    pugi::xml_node node = root.append_child("Page");
    node.append_attribute("file") = name.c_str();
    node.append_attribute("w") = image.width();
    node.append_attribute("h") = image.height();
    for (const stbrp_rect& rect : page) Describe(node.append_child("Sprite"), entries[rect.id], rect);
  }
  // Saved last, so a page that cannot be written leaves no new manifest that names it.
  Save(document, manifest);
}

void WriteIndex(const std::filesystem::path& index, Files manifests) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("Pages");
  for (const auto& file : manifests) {
    pugi::xml_document manifest;
    if (!manifest.load_file(file.c_str())) throw std::runtime_error(file.string() + ": cannot be read");
    for (const pugi::xml_node page : manifest.document_element()) root.append_copy(page);
  }

  std::map<std::string, std::string> sourceByName;
  for (const pugi::xml_node page : root) {
    for (pugi::xml_node sprite : page) {
      const std::string name = sprite.attribute("name").value(), source = sprite.attribute("source").value();
      // On a repeated name emplace changes nothing and returns the earlier entry, so the message
      // can give both places.
      if (const auto [first, added] = sourceByName.emplace(name, source); !added) {
        // NOLINTNEXTLINE(performance-inefficient-string-concatenation): thrown once, ending the loop
        throw std::runtime_error(source + ": the sprite \"" + name + "\" is already defined at " +
                                 first->second);
      }
      sprite.remove_attribute("source");
    }
  }
  // Reached when no name occurs twice; otherwise the index file is left as it was.
  Save(document, index);
}

}  // namespace df::atlas
