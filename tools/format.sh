#!/usr/bin/env bash
# Formats every C++ source, or with --check only reports those that need it.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[ "${1:-}" = --check ] && mode=(--dry-run --Werror)
find src tests tools bench \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 -P "$(nproc)" -n 32 clang-format "${mode[@]}"
