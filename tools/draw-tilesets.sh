#!/usr/bin/env bash
# Tiled cannot read our SVG sheets, so the tilesets show it these pictures instead. The game does not need them.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/tilesets
for tileset in content/Maps/Tilesets/*.tsx; do
  look=$(basename "$tileset" .tsx)
  rsvg-convert "content/Art/$look/${look}Tiles.svg" --output "build/tilesets/$look.png"
done
