#!/usr/bin/env bash
# Sets everything up, builds Tindrel and plays the bundled cartridge.
# Arguments go to tindrel: ./scripts/play.sh -fskip 2, or ./scripts/play.sh game.nes
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTINDREL_TESTS=OFF -DTINDREL_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
cart=demo/snake.nes
for a in "$@"; do
    case "$a" in *.nes|*.NES) cart= ;; esac
done
exec build/tindrel $cart "$@"
