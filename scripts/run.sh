#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it. Arguments go to the game. Warnings
# stay warnings here, so a newer compiler's new warning never stops a player's build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOLITAIRE_TESTS=OFF \
      -DSOLITAIRE_BENCH=OFF -DSOLITAIRE_WERROR=OFF
cmake --build "$root/build-release" -j"$(nproc)" --target solitaire
exec "$root/build-release/src/solitaire" "$@"
