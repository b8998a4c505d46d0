#!/bin/sh
# Assembles the test cartridges keys.nes and chr.nes from their sources
# (Debian's cc65).
set -e
cd "$(dirname "$0")"
for cart in keys chr; do
    ca65 -o "$cart.o" "$cart.s"
    ld65 -C "$cart.cfg" -o "$cart.nes" "$cart.o"
    rm -f "$cart.o"
done
