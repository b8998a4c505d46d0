#!/bin/sh
# Assembles the bundled cartridge with ca65 and ld65 (Debian's cc65), and
# writes the linker's label file beside it for the debugger's -labels.
#   demo/build.sh            writes demo/snake.nes and demo/snake.lbl
#   demo/build.sh OUT.nes    writes OUT.nes and OUT.lbl instead
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/snake.nes}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ca65 -g -I "$here" -o "$work/snake.o" "$here/snake.s"
ld65 -C "$here/snake.cfg" -Ln "${out%.nes}.lbl" -o "$out" "$work/snake.o"
