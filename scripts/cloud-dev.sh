#!/usr/bin/env bash
# Starts the development cloud (authentication, database, Facebook device login) in the foreground on
# 127.0.0.1:PORT with its data in DATAFILE, building it first when needed. Then start the game with
#   solitaire --cloud-url http://127.0.0.1:PORT
# and approve its sign-in code at http://127.0.0.1:PORT/dev (test accounts test1, test2, test3).
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 PORT DATAFILE" >&2
    exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CLOUD_DEV_BUILD:-$root/build-release}"
"$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOLITAIRE_TESTS=OFF \
          -DSOLITAIRE_BENCH=OFF >&2
fi
cmake --build "$build" --target cloud-dev-server -j"${JOBS:-3}" >&2
exec "$build/src/cloud-dev-server" "$1" "$2"
