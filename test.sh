#!/usr/bin/env bash
# Checks formatting, builds the release preset, plays the released game in a real window, and runs the
# tests under the sanitizers. Arguments go to ctest: ./test.sh -L engine
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh
tools/format.sh --check
for preset in release sanitize; do
  cmake --preset $preset --log-level=WARNING
  cmake --build --preset $preset
done
if [ $# -eq 0 ]; then tests/app/real_window.py build/release/deepfloor; fi
ctest --preset sanitize --parallel "$(nproc)" "$@"
