#!/usr/bin/env bash
# Fails when a file of the program or the benchmarks outside a backends/ folder includes an SDL header:
# only the backends talk to SDL, the runtime picks them. Run by CTest (sdl_only_in_backends).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
found="$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL[^>"]*[>"]' src bench --include='*.h' --include='*.cpp' |
         grep -v '/backends/' || true)"
if [[ -n "$found" ]]; then
    echo "SDL headers included outside backends/ folders:" >&2
    echo "$found" >&2
    exit 1
fi
echo "SDL headers appear only in backends/ folders"
