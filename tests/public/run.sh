#!/usr/bin/env bash
# Runs the public NES test programs on the console machine and compares
# each verdict with the list beside this script (verdicts.txt).
#
#   run.sh TINDREL [FOLDER] [--csv FILE] [--update]
#
# FOLDER (or TINDREL_TEST_ROMS) holds the collection as it is published;
# none of its files is in this tree. Without it the run is skipped (exit
# status 77). Each program runs headless with -console for its frames:
#   6000     -test reads the verdict the program keeps at $6000
#   F0, F8   the result code in page zero, read with the debugger after the
#            frames (1 passed, 0 no result yet, other codes failed)
#   text:W   the name tables, read with the debugger after the frames,
#            show W (a basic regular expression; \| between words that
#            each mean a pass) when the program passed
#   nestest  started at $C000 as the program's notes ask; $02 and $03 hold
#            0 when every check passed
# A verdict is "pass", "fail $NN" ("fail" for a text without a code),
# "none" (no verdict by the end), "halt" (the processor halted first) or
# "refused mapper N" (the cartridge's board is not supported). Every line of the
# list is checked; a program missing from the folder is "missing". The
# last line says how many pass; --csv writes program, expected, got, one
# row each; --update writes the list anew with the verdicts got.
# The exit status is 0 when every verdict is the listed one, else 1.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list=$here/verdicts.txt
tindrel=${1:?usage: run.sh TINDREL [FOLDER] [--csv FILE] [--update]}
shift
folder=${TINDREL_TEST_ROMS:-}
csv='' update=0
while [ $# -gt 0 ]; do
    case $1 in
    --csv) csv=${2:?--csv needs a file}; shift ;;
    --update) update=1 ;;
    *) folder=$1 ;;
    esac
    shift
done
if [ -z "$folder" ]; then
    echo "skipped: TINDREL_TEST_ROMS is not set (the folder of the public NES test programs)"
    exit 77
fi
if [ ! -d "$folder" ]; then
    echo "skipped: TINDREL_TEST_ROMS names no folder: $folder"
    exit 77
fi
case $tindrel in /*) ;; *) tindrel=$PWD/$tindrel ;; esac
[ -x "$tindrel" ] || { echo "run.sh: no program at $tindrel"; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tindrel-public.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT

# verdict PROGRAM FRAMES WHERE: the verdict of one run, on one line.
verdict() {
    local rom=$folder/$1 frames=$2 where=$3 out status
    [ -f "$rom" ] || { echo missing; return; }
    local run=(timeout 300 "$tindrel" "$rom" -console -display headless -keys /dev/null -frames "$frames")
    case $where in
    6000)
        out=$("${run[@]}" -test </dev/null 2>&1)
        status=$?
        ;;
    F0 | F8)
        out=$(printf 'q\nm r %s\n' "$where" | "${run[@]}" -debug 2>&1)
        status=$?
        ;;
    text:*)
        out=$(printf 'q\nv 2000 40\nv 2400 40\n' | "${run[@]}" -debug 2>&1)
        status=$?
        ;;
    nestest)
        out=$(printf 'r pc C000\nq\nm r 2\nm r 3\n' | "${run[@]}" -debug 2>&1)
        status=$?
        ;;
    *) echo "unknown method $where"; return ;;
    esac
    local mapper
    mapper=$(sed -n 's/^- Abort: Mapper \([0-9]*\) is not supported$/\1/p' <<<"$out")
    if [ -n "$mapper" ]; then
        echo "refused mapper $mapper"
        return
    fi
    # A run that ended without its farewell crashed or ran out of time.
    grep -q '^- Goodbye!' <<<"$out" || { echo "ended without its farewell (status $status)"; return; }
    local halted=0
    grep -q '^- The processor halted at' <<<"$out" && halted=1
    local code
    case $where in
    6000)
        code=$(sed -n 's/^- Test result \$\([0-9A-F][0-9A-F]\):.*/\1/p' <<<"$out" | head -n 1)
        if [ "$code" = 00 ]; then echo pass
        elif [ -n "$code" ]; then echo "fail \$$code"
        elif [ "$halted" = 1 ]; then echo halt
        else echo none
        fi
        ;;
    F0 | F8)
        code=$(sed -n "s/^-*00$where:\([0-9A-F][0-9A-F]\)$/\1/p" <<<"$out" | tail -n 1)
        if [ "$code" = 01 ]; then echo pass
        elif [ "$halted" = 1 ]; then echo halt
        elif [ -z "$code" ] || [ "$code" = 00 ]; then echo none
        else echo "fail \$$code"
        fi
        ;;
    text:*)
        # The bytes of the dump, row after row, as one text: each byte as
        # its character, any byte outside printable ASCII as a dot.
        local word=${where#text:} letters
        letters=$(sed -n 's/^-*2[0-7][0-9A-F][0-9A-F]:\(\([0-9A-F][0-9A-F] \)\{16\}\).*/\1/p' <<<"$out" |
            tr -d ' \n' | sed 's/../\\x&/g')
        letters=$(printf '%b' "$letters" | tr -c ' -~' '.')
        # A failure shown anywhere outweighs the word (a program may end a
        # run with failures by saying it is complete).
        if grep -q -e Failed -e FAIL -e Error <<<"$letters"; then echo fail
        elif grep -q -- "$word" <<<"$letters"; then echo pass
        elif [ "$halted" = 1 ]; then echo halt
        else echo none
        fi
        ;;
    nestest)
        local codes
        codes=$(sed -n 's/^-*000[23]:\([0-9A-F][0-9A-F]\)$/\1/p' <<<"$out" | tr -d '\n')
        if [ "$codes" = 0000 ]; then echo pass
        elif [ ${#codes} = 4 ]; then echo "fail \$$codes"
        else echo none
        fi
        ;;
    esac
}

# The list: program, frames, where, expected (the rest of the line); the
# programs run side by side, each verdict into a file of its own.
mapfile -t rows < <(grep -v -e '^#' -e '^[[:space:]]*$' "$list")
export -f verdict
export folder tindrel
for i in "${!rows[@]}"; do
    printf '%s\n' "${rows[$i]}" >"$scratch/$i.row"
    printf '%s\0' "$i"
done | xargs -0 -r -P "$(nproc)" -I{} bash -c \
    'read -r program frames where expected <"$0/$1.row"; verdict "$program" "$frames" "$where" >"$0/$1.got"' \
    "$scratch" {}

passed=0 differ=0
[ -z "$csv" ] || echo "program,frames,where,expected,got" >"$csv"
[ "$update" = 0 ] || grep -e '^#' -e '^[[:space:]]*$' "$list" >"$scratch/list"
for i in "${!rows[@]}"; do
    read -r program frames where expected <<<"${rows[$i]}"
    got=$(cat "$scratch/$i.got" 2>/dev/null)
    [ -n "$got" ] || got="no verdict (the runner failed)"
    [ "$got" != pass ] || passed=$((passed + 1))
    if [ "$got" != "$expected" ]; then
        differ=$((differ + 1))
        echo "DIFFERS $program: listed $expected, got $got"
    fi
    [ -z "$csv" ] || echo "$program,$frames,$where,$expected,$got" >>"$csv"
    [ "$update" = 0 ] || printf '%-56s %5s %-12s %s\n' "$program" "$frames" "$where" "$got" >>"$scratch/list"
done
[ "$update" = 0 ] || cp "$scratch/list" "$list"
echo "public test programs: ${#rows[@]} listed, $passed pass, $((${#rows[@]} - passed)) do not;" \
    "$differ differ from the list"
[ "$differ" = 0 ]
