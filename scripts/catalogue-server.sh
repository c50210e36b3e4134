#!/usr/bin/env bash
# Builds and starts the development catalogue server of the more-games page on 127.0.0.1 (port 8765
# unless --port is given); arguments go to the server (--slow S, --garbage, --empty, --status CODE,
# --broken NAME). Then: solitaire --catalogue-url http://127.0.0.1:8765
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build-release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOLITAIRE_TESTS=OFF -DSOLITAIRE_BENCH=OFF >/dev/null
cmake --build "$build" --target solitaire-catalogue-server solitaire -j3
exec "$build/src/solitaire-catalogue-server" "$@"
