#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh
cmake --preset release --log-level=WARNING
cmake --build --preset release --target deepfloor

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
  echo "Deepfloor is built, but there is no display to show it on. Run ./run.sh from a desktop session." >&2
  exit 1
fi
exec build/release/deepfloor "$@"
