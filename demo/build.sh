#!/bin/sh
# Assembles the bundled cartridge with ca65 and ld65 (Debian's cc65).
#   demo/build.sh            writes demo/snake.nes
#   demo/build.sh OUT.nes    writes OUT.nes instead
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/snake.nes}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ca65 -I "$here" -o "$work/snake.o" "$here/snake.s"
ld65 -C "$here/snake.cfg" -o "$out" "$work/snake.o"
