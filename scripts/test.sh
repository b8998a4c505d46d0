#!/usr/bin/env bash
# Sets everything up, builds Tindrel and runs every test: once on the
# release build, then again built with AddressSanitizer and
# UndefinedBehaviorSanitizer (leak checking on), then the fuzz targets for a
# bounded time and the transcripts under valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

echo "== release build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" >/dev/null
ctest --test-dir build -j"$jobs" --output-on-failure

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINDREL_SANITIZE=ON -DTINDREL_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs" >/dev/null
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1 \
    ctest --test-dir build-asan -j"$jobs" --output-on-failure

echo "== fuzz targets, ${TINDREL_FUZZ_SECONDS:-60} s each"
# Any crash, leak, undefined behaviour or unit slower than the timeout is a
# finding and fails the run; its input is kept in build-fuzz/findings/.
if echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' |
        clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINDREL_FUZZ=ON \
        -DTINDREL_TESTS=OFF -DTINDREL_BENCH=OFF >/dev/null
    cmake --build build-fuzz -j"$jobs" >/dev/null
    rm -rf build-fuzz/findings build-fuzz/runs
    mkdir -p build-fuzz/findings
    declare -A fuzz_max_len=([fuzz_cartridge]=40000 [fuzz_machine]=1024 [fuzz_debugger]=512)
    fuzz_pids=()
    for target in fuzz_cartridge fuzz_machine fuzz_debugger; do
        mkdir -p "build-fuzz/runs/$target"
        build-fuzz/fuzz/$target -max_total_time="${TINDREL_FUZZ_SECONDS:-60}" -timeout=30 -len_control=0 \
            -max_len="${fuzz_max_len[$target]}" -print_final_stats=1 \
            -artifact_prefix="build-fuzz/findings/$target-" \
            "build-fuzz/runs/$target" "fuzz/corpus/$target" \
            </dev/null >"build-fuzz/runs/$target.log" 2>&1 &
        fuzz_pids+=("$!")
    done
    fuzz_failed=0
    i=0
    for target in fuzz_cartridge fuzz_machine fuzz_debugger; do
        if wait "${fuzz_pids[$i]}"; then
            echo "$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "build-fuzz/runs/$target.log" |
                awk '{ print $2 }') inputs, no finding"
        else
            echo "$target: FINDING"
            grep -E -A30 '^==[0-9]+==|runtime error|ALARM|deadly signal' "build-fuzz/runs/$target.log" |
                head -n 60 || true
            fuzz_failed=1
        fi
        i=$((i + 1))
    done
    [ "$fuzz_failed" = 0 ] || { echo "fuzzing found faults: inputs in build-fuzz/findings/"; exit 1; }
else
    echo "skipped: clang's libFuzzer is missing (Debian's libclang-rt-dev)"
fi

echo "== transcripts under valgrind"
# Memory errors and definite leaks make valgrind exit 99, which no
# transcript expects.
if command -v valgrind >/dev/null 2>&1; then
    TINDREL_WRAPPER="valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite" \
        ctest --test-dir build -R 'E2E' -j"$jobs" --output-on-failure
else
    echo "skipped: valgrind is missing"
fi

echo "== the browser build in headless Chromium"
# Builds build-web/ with emscripten and plays it in a real browser. Skipped
# only when its packages cannot be installed; bounded in time throughout.
web_status=0
tests/web/web_test.sh || web_status=$?
case "$web_status" in
    0) echo "browser: passed" ;;
    77) echo "browser: skipped" ;;
    *) echo "browser: FAILED"; exit 1 ;;
esac
