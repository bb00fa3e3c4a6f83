#!/usr/bin/env python3
"""Widens Tiled maps by the same number of cells on opposite sides, so that the camera can keep the player
near the middle of the view beside any wall, and dresses everything beyond the walls.

The map's centre is the world's origin, so padding evenly leaves every object where it was in the world;
only its Tiled coordinates move. The new cells are dark ground under the outer wall's layer. Every cell of
that layer beyond the wall (the look's surroundings, tiles 104 to 125, and the solid wall tops 102 and 103
that an outer wall leaves around its corners; see docs/sprites.md) is then dressed anew: a pipe and a
cable tray round the room a few cells out, and machines, vents, litter and rubble scattered between, each
kind in several pictures and no picture twice within a few cells.
All of them are solid, so nothing walks or shoots into them. The dressing follows from the map's name
alone, so two maps differ and running it again gives the same cells.

    tools/pad-map.py [--columns 8] [--rows 5] content/Maps/Field_1A.tmx ...
    tools/pad-map.py --redress content/Maps/*.tmx

Pad a new map once. `--redress` only dresses again what lies beyond the walls of maps that are already
padded, and leaves every other cell and every other byte of the file as it was.
"""
import argparse
import collections
import hashlib
import os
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
RUBBLE_HEAPED, SLAB, CRATE, CANISTER, COIL, CABINET = 120, 121, 122, 123, 124, 125
SURROUNDINGS = range(DARK, CABINET + 1)
# What is scattered comes in kinds, and each kind in several pictures, so that no one picture repeats.
RUBBLE_KIND = (RUBBLE, RUBBLE_HEAPED, SLAB)
LITTER_KIND = (MOTIF, CRATE, CANISTER, COIL)
MACHINE_KIND = (MACHINE, CABINET)
SCATTERED = {*RUBBLE_KIND, *LITTER_KIND, *MACHINE_KIND, VENT}
# No picture stands again within this many cells of itself, across and down, and no two things side by side.
APART = 4
# What lies beyond a wall: the surroundings, and the plain tops of a wall that is thicker than its rim.
BEYOND = {102, 103, *SURROUNDINGS}

NORTH, EAST, SOUTH, WEST = (0, -1), (1, 0), (0, 1), (-1, 0)  # Tiled counts rows downwards
PIPE_TILES = {
    frozenset((EAST, WEST)): PIPE_ACROSS, frozenset((NORTH, SOUTH)): PIPE_DOWN,
    frozenset((EAST, SOUTH)): PIPE_EAST_SOUTH, frozenset((WEST, SOUTH)): PIPE_WEST_SOUTH,
    frozenset((NORTH, EAST)): PIPE_NORTH_EAST, frozenset((NORTH, WEST)): PIPE_NORTH_WEST,
}


class Luck:
    """Numbers that follow from a map's name and a cell, the same on every machine and every run."""

    def __init__(self, name):
        self.name = name

    def __call__(self, *key, below=100):
        digest = hashlib.blake2b(f"{self.name}/{'/'.join(map(str, key))}".encode(), digest_size=8).digest()
        return int.from_bytes(digest, "little") % below


class Style:
    """How one map dresses its surroundings: where its runs go and how much lies between them."""

    def __init__(self, luck):
        self.pipe_ring = 2 + luck("pipe ring", below=3)
        self.tray_ring = self.pipe_ring + 2 + luck("tray gap", below=2)  # from the room's bounding rectangle
        self.valve_every = 5 + luck("valve every", below=5)
        self.valve_phase = luck("valve phase", below=self.valve_every)
        # Of every hundred cells off the runs, so many show each kind; the rest are dark.
        self.scattered = ((MACHINE_KIND, 2 + luck("machines", below=3)), ((VENT,), 1 + luck("vents", below=3)),
                          (LITTER_KIND, 4 + luck("litter", below=5)), (RUBBLE_KIND, 6 + luck("rubble", below=5)))


def near_same(dressed, columns, rows, column, row, tile):
    """Whether `tile` already lies within APART cells of this one."""
    for dy in range(-APART, APART + 1):
        for dx in range(-APART, APART + 1):
            c, r = column + dx, row + dy
            if 0 <= c < columns and 0 <= r < rows and dressed[r * columns + c] == tile:
                return True
    return False


def pick(kind, luck, column, row, taken):
    """One picture of the kind for this cell, none that stands near by; None when all of them do."""
    start = luck(column, row, "picture", below=len(kind))
    for step in range(len(kind)):
        tile = kind[(start + step) % len(kind)]
        if not taken(tile):
            return tile
    return None


def beyond_and_distance(cells, columns, rows, first_id):
    """The cells beyond the wall (reached from the map's edge through tops and surroundings only), each with
    its distance in cells from the nearest cell that is not beyond: 1 for those that touch the wall."""
    def tile(column, row):
        cell = cells[row * columns + column]
        return cell - first_id if cell else None

    beyond = set()
    queue = collections.deque()
    for column in range(columns):
        for row in range(rows):
            if (column in (0, columns - 1) or row in (0, rows - 1)) and tile(column, row) in BEYOND:
                beyond.add((column, row))
                queue.append((column, row))
    while queue:
        column, row = queue.popleft()
        for dx, dy in (NORTH, EAST, SOUTH, WEST):
            near = (column + dx, row + dy)
            if (0 <= near[0] < columns and 0 <= near[1] < rows and near not in beyond
                    and tile(*near) in BEYOND):
                beyond.add(near)
                queue.append(near)

    distance = {}
    for column, row in beyond:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                near = (column + dx, row + dy)
                if 0 <= near[0] < columns and 0 <= near[1] < rows and near not in beyond:
                    distance[(column, row)] = 1
        if (column, row) in distance:
            queue.append((column, row))
    while queue:
        column, row = queue.popleft()
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                near = (column + dx, row + dy)
                if near in beyond and near not in distance:
                    distance[near] = distance[(column, row)] + 1
                    queue.append(near)
    # A map with nothing but surroundings (none has one) has no wall to measure from.
    return {cell: distance.get(cell, 0) for cell in beyond}


def ring_links(ring, columns, rows):
    """For each cell of a run, the directions in which it goes on: to its neighbours on the run, and off the
    map where a straight stretch meets the edge. Cells that lead nowhere are dropped until none is left, so
    a run never stops short in the open."""
    def off_map(column, row):
        return not (0 <= column < columns and 0 <= row < rows)

    links = {}
    for column, row in ring:
        ways = {way for way in (NORTH, EAST, SOUTH, WEST) if (column + way[0], row + way[1]) in ring}
        if len(ways) == 1:
            # At the edge a run goes on out of sight, straight on where it can.
            (dx, dy), = ways
            onwards = [way for way in ((-dx, -dy), (dy, dx), (-dy, -dx)) if off_map(column + way[0], row + way[1])]
            ways.update(onwards[:1])
        links[(column, row)] = ways
    changed = True
    while changed:
        changed = False
        for cell, ways in list(links.items()):
            if len(ways) >= 2:
                continue
            del links[cell]
            changed = True
            for dx, dy in ways:
                near = (cell[0] + dx, cell[1] + dy)
                if near in links:
                    links[near].discard((-dx, -dy))
    return links


def dressing(cells, columns, rows, first_id, name):
    """The Wall layer's cells with everything beyond the wall dressed for the map called `name`."""
    luck = Luck(name)
    style = Style(luck)
    distance = beyond_and_distance(cells, columns, rows, first_id)
    pipe = ring_links({cell for cell, far in distance.items() if far == style.pipe_ring}, columns, rows)
    # The tray keeps to a rectangle round the whole room, outside the pipe wherever the wall steps in.
    inside = [(column, row) for column in range(columns) for row in range(rows) if (column, row) not in distance]
    west, east = min(c for c, _ in inside), max(c for c, _ in inside)
    north, south = min(r for _, r in inside), max(r for _, r in inside)
    tray = ring_links({(column, row) for column, row in distance
                       if max(west - column, column - east, north - row, row - south) == style.tray_ring},
                      columns, rows)

    dressed = list(cells)
    for column, row in distance:
        dressed[row * columns + column] = first_id + DARK
    # Row by row, so that what is dressed already keeps its like at a distance.
    for (column, row), far in sorted(distance.items(), key=lambda item: (item[0][1], item[0][0])):
        tile = None
        if (column, row) in pipe:
            ways = frozenset(pipe[(column, row)])
            tile = PIPE_TILES.get(ways)
            fitted = (column + row + style.valve_phase) % style.valve_every == 0
            if tile == PIPE_ACROSS and fitted:
                tile = VALVE
            elif tile == PIPE_DOWN and fitted:
                tile = FLANGE
        elif (column, row) in tray:
            ways = tray[(column, row)]
            if ways == {EAST, WEST}:
                tile = TRAY_ACROSS
            elif ways == {NORTH, SOUTH}:
                tile = TRAY_DOWN
            else:
                tile = JUNCTION
        if tile is None:
            roll = luck(column, row)
            kind = None
            if far <= 1:
                # Right beside the wall only rubble, so that nothing seems to lean on it.
                kind = RUBBLE_KIND if roll < 10 else None
            else:
                for scattered, share in style.scattered:
                    if roll < share:
                        kind = scattered
                        break
                    roll -= share
            taken = lambda picture: near_same(dressed, columns, rows, column, row, first_id + picture)
            crowded = any(dressed[r * columns + c] - first_id in SCATTERED
                          for r in range(max(row - 1, 0), min(row + 2, rows))
                          for c in range(max(column - 1, 0), min(column + 2, columns)))
            tile = (kind and not crowded and pick(kind, luck, column, row, taken)) or DARK
        dressed[row * columns + column] = first_id + tile
    return dressed


def read_cells(layer):
    data = layer.find("data")
    if data is None or data.get("encoding") != "csv":
        raise SystemExit(f"layer {layer.get('name')}: expected CSV data")
    return [int(cell) for cell in data.text.replace("\n", "").split(",") if cell.strip()]


def csv(cells, columns):
    rows = [",".join(str(cell) for cell in cells[i:i + columns]) for i in range(0, len(cells), columns)]
    return "\n" + ",\n".join(rows) + "\n"


def padded_layer(cells, columns, rows, pad_columns, pad_rows, fill):
    """The layer's cells within a border of `fill`."""
    padded = []
    for row in range(-pad_rows, rows + pad_rows):
        for column in range(-pad_columns, columns + pad_columns):
            inside = 0 <= column < columns and 0 <= row < rows
            padded.append(cells[row * columns + column] if inside else fill)
    return padded


def tileset_start(root, path):
    tilesets = root.findall("tileset")
    if len(tilesets) != 1:
        raise SystemExit(f"{path}: expected one tileset")
    return int(tilesets[0].get("firstgid"))


def pad(text, path, pad_columns, pad_rows):
    """The file's text with the border added; Tiled's own formatting stays as it was."""
    root = ET.fromstring(text)
    columns, rows = int(root.get("width")), int(root.get("height"))
    tile_width, tile_height = int(root.get("tilewidth")), int(root.get("tileheight"))
    first_id = tileset_start(root, path)
    layers = root.findall("layer")
    new_columns, new_rows = columns + 2 * pad_columns, rows + 2 * pad_rows

    # Dark ground, and dark surroundings on the outer wall's layer until they are dressed.
    fills = [first_id + DARK if index == 0 or layer.get("name") == "Wall" else 0
             for index, layer in enumerate(layers)]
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

    return re.sub(r"<object [^>]*>", move, text)


def dress(text, path):
    """The file's text with the Wall layer's cells beyond the wall dressed anew. Only those numbers change:
    every other cell, comma and line of the file is kept as it stands."""
    root = ET.fromstring(text)
    columns, rows = int(root.get("width")), int(root.get("height"))
    first_id = tileset_start(root, path)
    walls = [layer for layer in root.findall("layer") if layer.get("name") == "Wall"]
    if len(walls) != 1:
        raise SystemExit(f"{path}: expected one Wall layer to close the surroundings")
    cells = read_cells(walls[0])
    if len(cells) != columns * rows:
        raise SystemExit(f"{path}: the Wall layer has {len(cells)} cells, not {columns} x {rows}")
    name = os.path.splitext(os.path.basename(path))[0]
    dressed = iter(dressing(cells, columns, rows, first_id, name))

    wall = re.search(r'<layer [^>]*name="Wall"[^>]*>(?:(?!</layer>).)*?<data encoding="csv">(.*?)</data>', text,
                     flags=re.S)
    data = re.sub(r"\d+", lambda _: str(next(dressed)), wall[1])
    return text[:wall.start(1)] + data + text[wall.end(1):]


def shift(number, by):
    value = float(number) + by
    return str(int(value)) if value == int(value) else f"{value:g}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--columns", type=int, default=8, help="cells added on the left and on the right")
    parser.add_argument("--rows", type=int, default=5, help="cells added above and below")
    parser.add_argument("--redress", action="store_true",
                        help="add no cells: only dress again what lies beyond the walls")
    parser.add_argument("maps", nargs="+")
    options = parser.parse_args()
    for path in options.maps:
        with open(path, encoding="utf-8") as source:
            text = source.read()
        if not options.redress:
            text = pad(text, path, options.columns, options.rows)
        text = dress(text, path)
        with open(path, "w", encoding="utf-8", newline="") as out:
            out.write(text)


if __name__ == "__main__":
    sys.exit(main())
