/*
 * Draws the symbols of several sheets onto one labelled picture, each with a frame and a cross at
 * its pivot. WritePreview first draws each symbol to a surface of its own, since Arrange needs the
 * finished sizes to place the cells and to tell how large the canvas must be. DrawCell then copies
 * them over at the places found.
 */
#include "Commands.h"
#include "Sheet.h"

#include <algorithm>
#include <stdexcept>

namespace df::atlas {
namespace {

constexpr int kRowWidth = 1600;
constexpr int kGap = 14;
constexpr int kLabelHeight = 16;
constexpr int kLetterWidth = 7;
constexpr double kPivotArm = 4;

struct Cell {
  Symbol symbol;
  Surface picture;
  // Top left corner of the picture, with the label in the space above it.
  int x = 0, y = 0;

  int width() const { return cairo_image_surface_get_width(picture.get()); }
  int height() const { return cairo_image_surface_get_height(picture.get()); }
};

/// Places the cells in rows and returns the width and height they cover.
std::pair<int, int> Arrange(std::vector<Cell>& cells) {
  int x = kGap, y = kGap, right = kGap, bottom = kGap;
  for (Cell& cell : cells) {
    // A cell is as wide as the longer of picture and label: ten letters take 70, so a picture 40
    // wide still gets 70 + 14 = 84.
    const int width = std::max(cell.width(), int(cell.symbol.id.size()) * kLetterWidth) + kGap;
    // The next row starts below the tallest cell so far, as bottom never shrinks. A cell wider
    // than a whole row still gets placed, and the returned width grows with it.
    if (x + width > kRowWidth) {
      x = kGap;
      y = bottom;
    }
    cell.x = x;
    cell.y = y + kLabelHeight;
    x += width;
    right = std::max(right, x);
    bottom = std::max(bottom, cell.y + cell.height() + kGap);
  }
  return {right, bottom};
}

void DrawCell(cairo_t* canvas, const Cell& cell) {
  cairo_set_source_rgb(canvas, 0.76, 0.80, 0.88);
  cairo_move_to(canvas, cell.x, cell.y - 5);
  cairo_show_text(canvas, cell.symbol.id.c_str());

  cairo_set_source_rgba(canvas, 1, 1, 1, 0.12);
  // Half a pixel outwards, so that the line of width 1 covers whole pixels around the picture
  // instead of blurring over two.
  cairo_rectangle(canvas, cell.x - 0.5, cell.y - 0.5, cell.width() + 1, cell.height() + 1);
  cairo_stroke(canvas);

  cairo_set_source_surface(canvas, cell.picture.get(), cell.x, cell.y);
  cairo_paint(canvas);

  // Scales the pivot from symbol units to drawn pixels: left -16 of width 64 on a picture 128 wide
  // lies 32 from its left edge.
  const double pivotX = cell.x - cell.symbol.left / cell.symbol.width * cell.width();
  // Counted from the top here, as cairo's y runs downwards, whereas the baked pivot counts from
  // the bottom.
  const double pivotY = cell.y - cell.symbol.top / cell.symbol.height * cell.height();
  cairo_set_source_rgb(canvas, 0.2, 1, 0.2);
  cairo_move_to(canvas, pivotX - kPivotArm, pivotY);
  cairo_line_to(canvas, pivotX + kPivotArm, pivotY);
  cairo_move_to(canvas, pivotX, pivotY - kPivotArm);
  cairo_line_to(canvas, pivotX, pivotY + kPivotArm);
  cairo_stroke(canvas);
}

}  // namespace

void WritePreview(const std::filesystem::path& png, Files sheets, double zoom) {
  std::vector<Cell> cells;
  for (const auto& file : sheets) {
    const Sheet sheet(file);
    for (const Symbol& symbol : sheet.symbols())
      cells.push_back({symbol, sheet.Draw(symbol, symbol.scale * zoom)});
  }
  const auto [width, height] = Arrange(cells);

  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
  const Canvas canvas(cairo_create(surface.get()), cairo_destroy);
  cairo_set_source_rgb(canvas.get(), 0.125, 0.153, 0.239);
  cairo_paint(canvas.get());
  // Line width and font are set once here, and DrawCell relies on them.
  cairo_set_line_width(canvas.get(), 1);
  cairo_select_font_face(canvas.get(), "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(canvas.get(), 11);
  for (const Cell& cell : cells) DrawCell(canvas.get(), cell);

  if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(png.string() + ": cannot be written");
  }
}

}  // namespace df::atlas
