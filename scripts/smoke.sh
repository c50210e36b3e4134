#!/usr/bin/env bash
# A short headless run of the program: script over standard input, one state line, one screenshot.
# smoke.sh PATH_TO_SOLITAIRE
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

out="$(printf 'wait 0.5\ntap 270 480\nstate\nscreenshot %s/shot.png\nquit\n' "$work" |
       "$bin" --headless --seed 7 --data-dir "$work/data" --script -)"
echo "$out" | grep -q '"frame":' || { echo "smoke: no state line in: $out" >&2; exit 1; }
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
    { echo "smoke: screenshot is not a PNG" >&2; exit 1; }

# A bad script line must fail the run.
if printf 'frames 2\nbogus\n' | "$bin" --headless --data-dir "$work/data" --script - 2>/dev/null; then
    echo "smoke: a bad script line did not fail the run" >&2
    exit 1
fi
echo "smoke: ok" >&2
