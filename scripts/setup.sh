#!/usr/bin/env bash
# Installs from Debian's packages whatever building, playing or testing
# Tindrel needs and is missing. Idempotent and quiet when all is there.
#   scripts/setup.sh         everything (build, tests, benchmarks, fuzzing)
#   scripts/setup.sh play    only what building and playing need
#   scripts/setup.sh web     only what the browser build and its test need
set -euo pipefail

play_packages=(g++ make cmake pkg-config libsdl2-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libpng-dev
               cc65 clang libclang-rt-dev valgrind xvfb xdotool x11-utils imagemagick tmux)

web_packages=(emscripten python3 chromium chromium-driver python3-selenium)

packages=("${play_packages[@]}")
[ "${1:-all}" = play ] || packages+=("${test_packages[@]}")
[ "${1:-all}" = web ] && packages=("${web_packages[@]}")

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
