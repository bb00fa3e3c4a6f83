#!/usr/bin/env python3
"""Widens Tiled maps by the same number of cells on opposite sides, so that the camera can keep the player
near the middle of the view beside any wall.

The map's centre is the world's origin, so padding evenly leaves every object where it was in the world;
only its Tiled coordinates move. The new cells are dark ground under the outer wall's layer, dressed with
the look's surroundings (tiles 104 to 119, see docs/sprites.md): solid, so nothing walks or shoots into them.

    tools/pad-map.py [--columns 8] [--rows 5] content/Maps/Field_1A.tmx ...

Run it once on a new map: it pads whatever it is given.
"""
import argparse
import re
import sys
import xml.etree.ElementTree as ET

# The surroundings' tiles, in every look.
DARK, RUBBLE, MOTIF = 104, 105, 106
PIPE_ACROSS, PIPE_DOWN = 107, 108
PIPE_EAST_SOUTH, PIPE_WEST_SOUTH, PIPE_NORTH_EAST, PIPE_NORTH_WEST = 109, 110, 111, 112
VALVE, FLANGE = 113, 114
MACHINE, VENT = 115, 116
TRAY_ACROSS, TRAY_DOWN = 117, 118
JUNCTION = 119

# Cells beyond the wall at which the pipe runs round the room, and the cable tray further out.
PIPE_RING = 2
TRAY_RING = 5
VALVE_EVERY = 7
# Of every hundred cells elsewhere, so many show each of these; the rest are dark.
SCATTERED = ((MACHINE, 3), (VENT, 3), (MOTIF, 5), (RUBBLE, 8))


def scatter(column, row):
    """A fixed pseudo-random number in 0..99 for a cell."""
    value = (column * 73856093) ^ (row * 19349663)
    value = (value ^ (value >> 13)) * 1274126177
    return (value ^ (value >> 16)) % 100


def ring_tile(ring, dx, dy, along):
    """The tile of a run that circles the room `ring` cells out, or None when (dx, dy) is not on it.

    dx and dy are signed distances, in cells, outside the map as it was (negative: west or north of it, as
    Tiled counts rows downwards; 0: within its columns or rows).
    `along` counts cells along the run, for its fittings.
    """
    on_x, on_y = abs(dx) == ring, abs(dy) == ring
    if on_x and on_y:
        if ring != PIPE_RING:
            return JUNCTION
        if dy < 0:  # north
            return PIPE_EAST_SOUTH if dx < 0 else PIPE_WEST_SOUTH
        return PIPE_NORTH_EAST if dx < 0 else PIPE_NORTH_WEST
    if on_y and abs(dx) < ring:
        if ring == PIPE_RING:
            return VALVE if along % VALVE_EVERY == VALVE_EVERY // 2 else PIPE_ACROSS
        return TRAY_ACROSS
    if on_x and abs(dy) < ring:
        if ring == PIPE_RING:
            return FLANGE if along % VALVE_EVERY == VALVE_EVERY // 2 else PIPE_DOWN
        return TRAY_DOWN
    return None


def dressing(dx, dy, column, row):
    for ring in (PIPE_RING, TRAY_RING):
        tile = ring_tile(ring, dx, dy, row if abs(dx) == ring else column)
        if tile is not None:
            return tile
    luck = scatter(column, row)
    if abs(dx) == 1 or abs(dy) == 1:
        return RUBBLE if luck < 10 else DARK
    for tile, share in SCATTERED:
        if luck < share:
            return tile
        luck -= share
    return DARK


def read_cells(layer):
    data = layer.find("data")
    if data is None or data.get("encoding") != "csv":
        raise SystemExit(f"layer {layer.get('name')}: expected CSV data")
    return [int(cell) for cell in data.text.replace("\n", "").split(",") if cell.strip()]


def csv(cells, columns):
    rows = [",".join(str(cell) for cell in cells[i:i + columns]) for i in range(0, len(cells), columns)]
    return "\n" + ",\n".join(rows) + "\n"


def padded_layer(cells, columns, rows, pad_columns, pad_rows, fill):
    """The layer's cells within a border; fill(dx, dy, column, row) gives a border cell's tile."""
    padded = []
    for row in range(-pad_rows, rows + pad_rows):
        for column in range(-pad_columns, columns + pad_columns):
            if 0 <= column < columns and 0 <= row < rows:
                padded.append(cells[row * columns + column])
                continue
            dx = column if column < 0 else max(0, column - columns + 1)
            dy = row if row < 0 else max(0, row - rows + 1)
            padded.append(fill(dx, dy, column, row))
    return padded


def pad(path, pad_columns, pad_rows):
    """Edits the file's text in place, so that Tiled's own formatting stays as it was."""
    with open(path, encoding="utf-8") as source:
        text = source.read()
    root = ET.fromstring(text)
    columns, rows = int(root.get("width")), int(root.get("height"))
    tile_width, tile_height = int(root.get("tilewidth")), int(root.get("tileheight"))
    tilesets = root.findall("tileset")
    if len(tilesets) != 1:
        raise SystemExit(f"{path}: expected one tileset")
    first_id = int(tilesets[0].get("firstgid"))
    layers = root.findall("layer")
    if not any(layer.get("name") == "Wall" for layer in layers):
        raise SystemExit(f"{path}: no Wall layer to close the surroundings")
    new_columns, new_rows = columns + 2 * pad_columns, rows + 2 * pad_rows

    fills = []
    for index, layer in enumerate(layers):
        if layer.get("name") == "Wall":
            fills.append(lambda dx, dy, column, row: first_id + dressing(dx, dy, column, row))
        elif index == 0:
            fills.append(lambda *_: first_id + DARK)
        else:
            fills.append(lambda *_: 0)
    layer_data = iter(
        csv(padded_layer(read_cells(layer), columns, rows, pad_columns, pad_rows, fill), new_columns)
        for layer, fill in zip(layers, fills))
    text = re.sub(r'(<data encoding="csv">).*?(</data>)', lambda m: m[1] + next(layer_data) + m[2], text,
                  flags=re.S)

    size = f'width="{columns}" height="{rows}"'
    new_size = f'width="{new_columns}" height="{new_rows}"'
    text = re.sub(r'(<(?:map|layer) [^>]*?)' + size, lambda m: m[1] + new_size, text)

    def move(match):
        tag = re.sub(r' x="([^"]*)"', lambda m: f' x="{shift(m[1], pad_columns * tile_width)}"', match[0])
        return re.sub(r' y="([^"]*)"', lambda m: f' y="{shift(m[1], pad_rows * tile_height)}"', tag)

    text = re.sub(r"<object [^>]*>", move, text)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def shift(number, by):
    value = float(number) + by
    return str(int(value)) if value == int(value) else f"{value:g}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--columns", type=int, default=8, help="cells added on the left and on the right")
    parser.add_argument("--rows", type=int, default=5, help="cells added above and below")
    parser.add_argument("maps", nargs="+")
    options = parser.parse_args()
    for path in options.maps:
        pad(path, options.columns, options.rows)


if __name__ == "__main__":
    sys.exit(main())
