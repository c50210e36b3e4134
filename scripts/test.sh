#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the normal build and its tests, the
# AddressSanitizer + UndefinedBehaviorSanitizer build and its tests, and a short headless run of the
# program, after checking that every C++ file is clang-formatted. Warnings are errors here. Fails when
# anything fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/install-deps.sh"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== formatting" >&2
"$root/scripts/check-format.sh"

echo "== normal build" >&2
"$root/scripts/build.sh" "$root/build-test" RelWithDebInfo -DSOLITAIRE_WERROR=ON
ctest --test-dir "$root/build-test" --output-on-failure -j"$jobs" </dev/null

echo "== sanitizer build" >&2
"$root/scripts/build.sh" "$root/build-asan" Debug -DSOLITAIRE_WERROR=ON -DSOLITAIRE_SANITIZE=ON -DSOLITAIRE_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs" </dev/null

echo "== headless smoke run" >&2
"$root/scripts/smoke.sh" "$root/build-test/src/solitaire"
echo "all tests passed" >&2
