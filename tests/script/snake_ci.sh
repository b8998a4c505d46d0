#!/bin/sh
# A cartridge tested the way a CI job tests it, written to be copied: the
# bundled snake played headless from a recorded key file for a fixed number
# of frames, its last picture compared with a golden PNG and its score read
# from RAM through the debugger, all in one run.
# Usage: snake_ci.sh TINDREL SOURCE_DIR OUTPUT_DIR
set -eu
tindrel=$1 src=$2 out=$3
here=$src/tests/script

# Standard input holds, in order: the debugger's commands before the play
# (q starts it), one key byte per frame (snake.keys, made with -record), and
# the debugger's commands after the last frame. Frames run by the
# debugger's e would not count towards -frames. It is a file, not a pipe:
# a frame takes a key only when one is waiting, and a pipe may not have
# been written yet when a frame looks.
{
    echo q
    cat "$here/snake.keys"
    echo "d score 1"
    echo q
} >"$out/snake.input"
"$tindrel" "$src/demo/snake.nes" -frames 1400 -png "$out/snake.png" \
    -debug -labels "$src/demo/snake.lbl" <"$out/snake.input" >"$out/snake.txt"

# The picture after frame 1400, byte for byte. (Make the golden file with
# the same command once, look at it, and commit it.)
cmp "$out/snake.png" "$here/snake.png" || { echo "FAIL: the picture differs from snake.png"; exit 1; }

# The score's five decimal digits at label score: 00110.
grep -q '^-001F:00 00 01 01 00 ' "$out/snake.txt" ||
    { echo "FAIL: the score is not 00110:"; grep '^-001F:' "$out/snake.txt"; exit 1; }
echo ok
