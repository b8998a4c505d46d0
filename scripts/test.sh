#!/usr/bin/env bash
# Sets everything up, builds Tindrel and runs every test: once on the
# release build, then again built with AddressSanitizer and
# UndefinedBehaviorSanitizer (leak checking on), then the fuzz targets side
# by side for a bounded time, the transcripts under valgrind, the browser
# build, and, when TINDREL_FRESH_CHECK=1, the README's commands on a fresh
# Debian tree.
#
# The three native trees are configured and built side by side, and the
# fuzz targets run as soon as theirs is built, while the other trees build
# and the other phases run; their phase reports them in its turn.
#
# Every phase runs, whatever the ones before it did. Each prints one line
# with its result and time, then every failing test with its output and
# every skipped test with its reason; the full logs stay in build-logs/. A
# closing summary repeats the phases' lines. The exit status is 1 when any
# phase failed; a phase whose ctest run finds no test has failed.
#
# Everything the tests start lives in a home of its own in the temporary
# folder, removed at the end, so no shell history, cache or browser profile
# lands in the user's home.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1
jobs=$(nproc)
fuzz_seconds=${TINDREL_FUZZ_SECONDS:-60}
logs=$root/build-logs
rm -rf "$logs"
mkdir -p "$logs"
started=$SECONDS

home=$(mktemp -d "${TMPDIR:-/tmp}/tindrel-test-home.XXXXXX") || exit 1
# The sound server's client keeps its runtime folder there as well: without
# XDG_RUNTIME_DIR it makes one in /tmp and leaves it behind.
mkdir -m 700 "$home/runtime" || exit 1
HOME=$home XDG_CACHE_HOME=$home/.cache XDG_CONFIG_HOME=$home/.config
XDG_DATA_HOME=$home/.local/share HISTFILE=/dev/null XDG_RUNTIME_DIR=$home/runtime
export HOME XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME HISTFILE XDG_RUNTIME_DIR
# At the end, or when interrupted, the builds and fuzzers still running
# (the jobs of this shell, so none but its own) end too.
cleanup() {
    local p
    for p in $(jobs -p); do kill "$p" 2>/dev/null; done
    rm -rf "$home"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

phase_lines=()     # one line per phase for the summary
skipped_tests=()   # "phase: test: reason"
total_passed=0 total_failed=0 total_skipped=0
any_failed=0

# cut100: lines cut to 100 columns, as every line this script prints.
cut100() { cut -c 1-100; }

# phase NAME FUNCTION: runs the function, which reports through the
# variables below, and prints and records its result and time.
phase() {
    local name=$1 fn=$2 start=$SECONDS
    echo "== $name"
    result='' detail='' p_passed=0 p_failed=0 p_skipped=0
    "$fn"
    local status=$?
    if [ -z "$result" ]; then
        if [ "$status" = 0 ]; then result=passed; else result=failed; fi
    fi
    if [ "$result" = skipped ]; then
        p_skipped=1
        skipped_tests+=("$name: the whole phase: $detail")
    fi
    if [ "$result" = failed ]; then
        any_failed=1
        # A phase that failed before any test failed still counts once.
        [ "$p_failed" -gt 0 ] || p_failed=1
    fi
    total_passed=$((total_passed + p_passed))
    total_failed=$((total_failed + p_failed))
    total_skipped=$((total_skipped + p_skipped))
    local line
    line=$(printf '%-38s %-7s %4s s  %s' "$name" "$result" $((SECONDS - start)) "$detail" | cut100)
    phase_lines+=("$line")
    echo "$line"
}

# build_tree DIR CMAKE_OPTION...: configures DIR with exactly the options
# given (so nothing cached by an earlier configure decides) and builds it,
# into build-logs/DIR.configure.log and DIR.build.log; the last line of
# build-logs/DIR.status is "configured", then "built" or "failed".
build_tree() {
    local dir=$1
    shift
    local base=$logs/$dir
    cmake -S . -B "$dir" "$@" >"$base.configure.log" 2>&1 || { echo failed >>"$base.status"; return 1; }
    echo configured >>"$base.status"
    cmake --build "$dir" -j"$jobs" >"$base.build.log" 2>&1 || { echo failed >>"$base.status"; return 1; }
    echo "built $((SECONDS - started))" >>"$base.status"
}

tree_state() { tail -n 1 "$logs/$1.status" 2>/dev/null | cut -d ' ' -f 1; }

# tree_progress DIR: how far the build of DIR is, as make reports it.
tree_progress() {
    case $(tree_state "$1") in
        built) echo done ;;
        failed) echo failed ;;
        configured) grep -o '^\[ *[0-9]*%\]' "$logs/$1.build.log" 2>/dev/null | tail -n 1 | tr -d '[] ' ;;
        *) echo configuring ;;
    esac
}

# progress WHAT: a line with the time, WHAT, and how far each tree still
# building is.
trees=() last_progress=$SECONDS
progress() {
    local line="  $((SECONDS - started)) s: $1" t p
    for t in "${trees[@]}"; do
        p=$(tree_progress "$t")
        [ "$p" = done ] || line+=", $t $p"
    done
    echo "${line/: , /: }" | cut100
    last_progress=$SECONDS
}

# watch_job PID COMMAND...: waits for this shell's job PID, with a progress
# line every 15 s saying what the command prints; its exit status.
watch_job() {
    local pid=$1
    shift
    while jobs -rp | grep -qx "$pid"; do
        sleep 0.5
        [ $((SECONDS - last_progress)) -lt 15 ] || progress "$("$@")"
    done
    wait "$pid"
}

# wait_tree DIR: waits for the build of DIR, with progress lines, and
# reports it; 1 when it failed.
wait_tree() {
    local dir=$1
    while [ "$(tree_state "$dir")" != built ] && [ "$(tree_state "$dir")" != failed ]; do
        sleep 0.5
        [ $((SECONDS - last_progress)) -lt 15 ] || progress ""
    done
    # CMake's warnings (an option this tree does not know, say) are shown.
    grep -A3 '^CMake Warning' "$logs/$dir.configure.log" | cut100
    if [ "$(tree_state "$dir")" = failed ]; then
        local log=$logs/$dir.build.log
        grep -q configured "$logs/$dir.status" || log=$logs/$dir.configure.log
        grep -E -B2 -A8 'error|Error' "$log" | head -n 40 | cut100
        echo "$dir: the build failed at $((SECONDS - started)) s; full log: ${log#"$root"/}"
        detail="build failed"
        return 1
    fi
    echo "$dir: built at $(tail -n 1 "$logs/$dir.status" | cut -d ' ' -f 2) s; log: build-logs/$dir.build.log"
}

start_trees() {
    trees=(build-test build-asan)
    build_tree build-test -DCMAKE_BUILD_TYPE=Release -DTINDREL_TESTS=ON -DTINDREL_BENCH=ON \
        -DTINDREL_SANITIZE=OFF -DTINDREL_FUZZ=OFF -DTINDREL_WERROR=ON &
    build_tree build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINDREL_TESTS=ON -DTINDREL_BENCH=OFF \
        -DTINDREL_SANITIZE=ON -DTINDREL_FUZZ=OFF -DTINDREL_WERROR=ON &
    web_build_job &
    if fuzzer_missing; then
        fuzz_missing=1
    else
        trees+=(build-fuzz)
        fuzz_job &
    fi
}

fuzzer_missing() {
    ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' |
        clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null
}

# fuzz_job: builds build-fuzz/ and runs its targets side by side; each
# target's exit status goes to build-fuzz/runs/TARGET.status.
fuzz_targets=(fuzz_cartridge fuzz_machine fuzz_console fuzz_debugger fuzz_startup)
fuzz_job() {
    # No result of an earlier run may be taken for this one's.
    rm -rf build-fuzz/findings build-fuzz/runs
    CC=clang CXX=clang++ build_tree build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINDREL_FUZZ=ON \
        -DTINDREL_TESTS=OFF -DTINDREL_BENCH=OFF -DTINDREL_SANITIZE=OFF -DTINDREL_WERROR=ON || return 1
    mkdir -p build-fuzz/findings
    local -A max_len=([fuzz_cartridge]=40000 [fuzz_machine]=1024 [fuzz_console]=4096 [fuzz_debugger]=512 [fuzz_startup]=1024)
    local target
    for target in "${fuzz_targets[@]}"; do
        mkdir -p "build-fuzz/runs/$target"
        (
            build-fuzz/fuzz/$target -max_total_time="$fuzz_seconds" -timeout=30 -len_control=0 \
                -max_len="${max_len[$target]}" -print_final_stats=1 \
                -artifact_prefix="$PWD/build-fuzz/findings/$target-" \
                "build-fuzz/runs/$target" "fuzz/corpus/$target" \
                </dev/null >"build-fuzz/runs/$target.log" 2>&1
            echo $? >"build-fuzz/runs/$target.status"
        ) &
    done
    wait
}

# run_ctest NAME DIR CTEST_ARGUMENT...: runs ctest, which fails when it
# finds no test, into build-logs/NAME.ctest.log, and shows its failing
# tests with their output and its skipped tests with their reasons.
run_ctest() {
    local name=$1 dir=$2
    shift 2
    local log="$logs/$name.ctest.log"
    ctest --test-dir "$dir" -j"$jobs" --timeout 300 --output-on-failure --no-tests=error "$@" \
        >"$log" 2>&1 &
    watch_job $! tests_done "$log"
    local status=$?
    local counts
    counts=$(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' "$log" | tail -n 1)
    if [ -z "$counts" ]; then
        tail -n 20 "$log" | cut100
        detail="ran no test"
        return 1
    fi
    local failed total skips
    read -r failed total <<<"$counts"
    failures "$log" | cut100
    mapfile -t skips < <(skip_reasons "$log" "$dir/Testing/Temporary/LastTest.log")
    p_failed=$failed
    p_skipped=${#skips[@]}
    p_passed=$((total - failed - p_skipped))
    local s
    for s in "${skips[@]}"; do
        skipped_tests+=("$name: $s")
        echo "  skipped: $s" | cut100
    done
    echo "log: build-logs/$name.ctest.log"
    detail="$total tests: $p_passed passed, $p_failed failed, $p_skipped skipped"
    [ "$total" -gt 0 ] || { detail="ran no test"; return 1; }
    return "$status"
}

tests_done() { echo "$(grep -c '^ *[0-9]*/[0-9]* Test *#' "$1") tests done"; }

# failures CTEST_OUTPUT: each failing test's name and the first 40 lines
# of its output.
failures() {
    awk '
        /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
            show = ($0 ~ /\*\*\*/ && $0 !~ /\*\*\*Skipped|\(Disabled\)/)
            if (show) {
                name = $0
                sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name)
                sub(/ +(# GetParam|\.\.\.).*$/, "", name)
                result = $0
                sub(/.*\*\*\*/, "", result)
                print "FAILED " name ": " result
                n = 0
            }
            next
        }
        /^ *Start +[0-9]+: / || /^[0-9]+% tests passed/ { show = 0; next }
        show && n < 40 { print "  " $0; n++ }
    ' "$1"
}

# skip_reasons CTEST_OUTPUT LAST_TEST_LOG: "test: reason" for every test
# that ctest lists as not run, the reason taken from the test's own output
# (a shell test's "skipped: ..." line, GoogleTest's skip message).
skip_reasons() {
    awk '
        FNR == NR {
            if ($0 ~ /^The following tests did not run:/) { inlist = 1; next }
            if (inlist && $0 ~ /^\t/) {
                line = $0
                sub(/^\t *[0-9]+ - /, "", line)
                kind = line
                sub(/ \([^()]*\)$/, "", line)
                sub(/.* \(/, "", kind)
                sub(/\)$/, "", kind)
                if (kind == "Skipped" || kind == "Disabled") { want[line] = kind; order[++n] = line }
                next
            }
            inlist = 0
            next
        }
        /^[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name); out = 0; next }
        /^Output:$/ { out = 1; getline; after_skip = 0; next }
        /^<end of output>$/ { out = 0; next }
        out && (name in want) && !(name in reason) {
            if ($0 ~ /^skipped: /) { r = $0; sub(/^skipped: /, "", r); reason[name] = r }
            else if (after_skip && $0 != "") reason[name] = $0
            after_skip = ($0 ~ /: Skipped$/)
        }
        END {
            for (i = 1; i <= n; i++)
                printf "%s: %s\n", order[i], (order[i] in reason) ? reason[order[i]] : tolower(want[order[i]]) ", no reason given"
        }
    ' "$1" "$2" 2>/dev/null
}

setup_phase() {
    scripts/setup.sh || { detail="packages missing: the tests that need them fail or skip"; return 1; }
}

release_phase() {
    wait_tree build-test || return 1
    # The public test programs have a phase of their own.
    run_ctest release build-test -LE public
}

sanitizer_phase() {
    wait_tree build-asan || return 1
    # The sanitizer runtime of GCC 12 and LLVM 14 follows __tls_get_addr and
    # may take a thread-local block of a library that SDL loads for one laid
    # out as glibc 2.19 did, by the chance of where malloc put it; the leak
    # checker's tracer then reads a wrong range and dies ("Tracer caught
    # signal 11") at the exit of a window run, a failure without a leak.
    # Leaks are still found in every other kind of memory.
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1 \
        run_ctest sanitizers build-asan -LE public
}

fuzz_phase() {
    # Any crash, leak, undefined behaviour or unit slower than the timeout
    # is a finding and fails the run; its input is kept in build-fuzz/findings/.
    if [ -n "${fuzz_missing:-}" ]; then
        echo "skipped: clang's libFuzzer is missing (Debian's libclang-rt-dev)"
        result=skipped detail="clang's libFuzzer is missing (Debian's libclang-rt-dev)"
        return 0
    fi
    wait_tree build-fuzz || return 1
    local target
    for target in "${fuzz_targets[@]}"; do
        while [ ! -s "build-fuzz/runs/$target.status" ]; do
            sleep 0.5
            [ $((SECONDS - last_progress)) -lt 15 ] || progress "fuzzing"
        done
        if [ "$(cat "build-fuzz/runs/$target.status")" = 0 ]; then
            echo "$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "build-fuzz/runs/$target.log" |
                awk '{ print $2 }') inputs, no finding"
            p_passed=$((p_passed + 1))
        else
            echo "$target: FINDING; log: build-fuzz/runs/$target.log"
            grep -E -A30 '^==[0-9]+==|runtime error|ALARM|deadly signal' "build-fuzz/runs/$target.log" |
                head -n 60 | cut100
            p_failed=$((p_failed + 1))
        fi
    done
    detail="${#fuzz_targets[@]} targets, $fuzz_seconds s side by side: $p_failed with findings"
    [ "$p_failed" = 0 ] || { echo "fuzzing found faults: inputs in build-fuzz/findings/"; return 1; }
}

valgrind_phase() {
    if ! command -v valgrind >/dev/null 2>&1; then
        echo "skipped: valgrind is missing"
        result=skipped detail="valgrind is missing"
        return 0
    fi
    [ "$(tree_state build-test)" = built ] || { detail="no release build to run"; return 1; }
    # Memory errors and definite leaks make valgrind exit 99, which no
    # transcript expects.
    TINDREL_WRAPPER="valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite" \
        run_ctest valgrind build-test -R 'E2E'
}

# public_phase: the public NES test programs (TINDREL_TEST_ROMS names the
# folder of the collection) on the release build's console machine, each
# verdict against tests/public/verdicts.txt; the verdicts go to
# build-logs/public-test-programs.csv.
public_phase() {
    if [ -z "${TINDREL_TEST_ROMS:-}" ]; then
        echo "skipped: set TINDREL_TEST_ROMS to the folder of the public NES test programs"
        result=skipped detail="TINDREL_TEST_ROMS is not set"
        return 0
    fi
    [ "$(tree_state build-test)" = built ] || { detail="no release build to run"; return 1; }
    local log="$logs/public.log" csv="$logs/public-test-programs.csv" status
    tests/public/run.sh build-test/tindrel "$TINDREL_TEST_ROMS" --csv "$csv" >"$log" 2>&1 &
    watch_job $! echo "running the public test programs"
    status=$?
    if [ "$status" = 77 ]; then
        result=skipped detail=$(sed -n 's/^skipped: //p' "$log" | tail -n 1)
        echo "skipped: $detail" | cut100
        return 0
    fi
    grep -v '^public test programs:' "$log" | head -n 60 | cut100
    echo "log: build-logs/public.log, verdicts: build-logs/public-test-programs.csv"
    local listed differ pass
    listed=$(($(wc -l <"$csv") - 1))
    pass=$(grep -c ',pass$' "$csv")
    differ=$(grep -c '^DIFFERS ' "$log")
    p_passed=$((listed - differ)) p_failed=$differ
    detail="$listed programs: $pass pass; $differ not as listed"
    [ "$listed" -gt 0 ] || { detail="ran no test"; return 1; }
    return "$status"
}

fresh_phase() {
    if [ "${TINDREL_FRESH_CHECK:-}" != 1 ]; then
        echo "skipped: set TINDREL_FRESH_CHECK=1 to run it (needs root and the apt sources, about twenty minutes)"
        result=skipped detail="TINDREL_FRESH_CHECK=1 is not set"
        return 0
    fi
    scripts/fresh-machine.sh 2>&1 | cut100
    [ "${PIPESTATUS[0]}" = 0 ] || { detail="see the lines above"; return 1; }
}

# web_build_job: builds build-web/ beside the native trees, so that the
# browser phase only plays it; its exit status (77 when the browser
# build's packages cannot be installed) goes to build-logs/web-build.status.
web_build_job() {
    local log="$logs/web-build.log" status=0
    if ! scripts/setup.sh web >"$log" 2>&1; then
        status=77
    else
        timeout 600 scripts/web.sh >>"$log" 2>&1 || status=$?
    fi
    echo "$status" >"$logs/web-build.status"
}

web_step() {
    echo "$(grep -c '^ok ' "$1") checks passed"
}

web_phase() {
    # Builds build-web/ with emscripten and plays it in a real browser.
    # Skipped only when its packages cannot be installed; bounded in time
    # throughout. Only the checks that fail are shown.
    local log="$logs/web.log" status=0
    while [ ! -s "$logs/web-build.status" ]; do
        sleep 0.5
        [ $((SECONDS - last_progress)) -lt 15 ] || progress "building build-web/"
    done
    case $(cat "$logs/web-build.status") in
    0) ;;
    77) result=skipped detail="the browser build's packages (scripts/setup.sh web) cannot be installed"
        echo "skipped: $detail" | cut100
        return 0 ;;
    *) tail -n 40 "$logs/web-build.log" | cut100
       echo "the browser build failed; log: build-logs/web-build.log"
       detail="build failed"
       return 1 ;;
    esac
    TINDREL_WEB_BUILT=1 tests/web/web_test.sh >"$log" 2>&1 &
    watch_job $! web_step "$log"
    status=$?
    if [ "$status" = 77 ]; then
        result=skipped detail=$(sed -n 's/^skipped: //p' "$log" | tail -n 1)
        echo "skipped: $detail" | cut100
        return 0
    fi
    grep -v -e '^ok ' -e '^web.sh: built' -e '^web: [0-9]* passed' "$log" | head -n 60 | cut100
    echo "log: build-logs/web.log"
    local counts
    counts=$(sed -n 's/^web: \([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p' "$log" | tail -n 1)
    [ -n "$counts" ] || { detail="ran no test"; return 1; }
    read -r p_passed p_failed <<<"$counts"
    detail="$((p_passed + p_failed)) checks: $p_passed passed, $p_failed failed"
    [ "$p_passed" -gt 0 ] || { detail="ran no test"; return 1; }
    return "$status"
}

phase "setup" setup_phase
echo "builds: build-test, build-asan, build-fuzz and build-web side by side; the fuzzers start with theirs"
start_trees
phase "release build and tests" release_phase
phase "ASan + UBSan build and tests" sanitizer_phase
phase "transcripts under valgrind" valgrind_phase
phase "browser build in headless Chromium" web_phase
phase "fuzz targets" fuzz_phase
phase "public test programs" public_phase
phase "README commands on a fresh Debian tree" fresh_phase

echo "== summary ($((SECONDS - started)) s in all; full logs in build-logs/)"
printf '%s\n' "${phase_lines[@]}"
if [ ${#skipped_tests[@]} -gt 0 ]; then
    echo "skipped tests:"
    printf '  %s\n' "${skipped_tests[@]}" | cut100
else
    echo "skipped tests: none"
fi
echo "summary: $total_passed passed, $total_failed failed, $total_skipped skipped"
exit "$any_failed"
