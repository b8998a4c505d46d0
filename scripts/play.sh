#!/usr/bin/env bash
# Sets everything up, builds Tindrel alone into build/ and plays the bundled
# cartridge. Arguments go to tindrel: ./scripts/play.sh -fskip 2, or
# ./scripts/play.sh path/to/game.nes (relative to the folder it is run from).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh" play
# Every option is stated, so that whatever configured build/ before (a build
# by hand, say) leaves nothing behind here.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DTINDREL_TESTS=OFF -DTINDREL_BENCH=OFF \
    -DTINDREL_SANITIZE=OFF -DTINDREL_FUZZ=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" >/dev/null

# tindrel takes the first argument that is not one of its options (-v,
# -debug, -fskip and the number after it) as the cartridge; only when there
# is none does the snake come first.
cartridge=no
after_fskip=no
for a in "$@"; do
    if [ "$after_fskip" = yes ]; then
        after_fskip=no
        continue
    fi
    case "$a" in
        -v | -debug | '') ;;
        -fskip) after_fskip=yes ;;
        *) cartridge=yes ;;
    esac
done
if [ "$cartridge" = yes ]; then
    # Stays in the caller's folder, so a relative cartridge path holds.
    exec "$root/build/tindrel" "$@"
fi
cd "$root"
exec build/tindrel demo/snake.nes "$@"
