#!/bin/sh
# Assembles the test cartridge keys.nes from keys.s (Debian's cc65).
set -e
cd "$(dirname "$0")"
ca65 -o keys.o keys.s
ld65 -C keys.cfg -o keys.nes keys.o
rm -f keys.o
