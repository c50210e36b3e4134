#!/usr/bin/env bash
# Start to first frame and quit, side by side in one run: the empty SDL window (bench/backends/
# empty_window.cpp, one frame) and the game, windowed under Xvfb at 540x960, in alternating rounds; then the
# game's headless first frame in CPU time (user + system). The game runs with a cold cache (a new,
# empty data folder each time) and a warm one (a data folder a longer run filled). Medians of RUNS.
#
#   bench/first_frame.sh [BUILD_DIR] [RUNS] [OTHER_GAME ...]
#
# OTHER_GAME: more game programs to time the same way (an older build, to compare).
set -euo pipefail
DEFAULT_RUNS=7
source "$(dirname "$0")/side_by_side.sh" "$@"
printf 'frames 1\nquit\n' > "$work/first.script"
printf 'wait 4\nquit\n' > "$work/fill.script"

# Milliseconds a command takes, wall clock.
wall_ms() {
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1 || echo "failed: $*" >&2
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}
# Milliseconds of CPU (user + system) a command takes.
cpu_ms() {
    /usr/bin/time -f '%U %S' -o "$work/time" "$@" > /dev/null 2>&1 || echo "failed: $*" >&2
    awk '{ printf "%d\n", ($1 + $2) * 1000 }' "$work/time"
}

windowed() {
    local out="$1"
    for i in "${!games[@]}"; do
        mkdir -p "$work/warm$i"
        "${games[$i]}" --size 540x960 --data-dir "$work/warm$i" --script "$work/fill.script" > /dev/null 2>&1
    done
    for ((r = 0; r < runs; ++r)); do
        echo "empty $(wall_ms "$empty" --size 540x960 --frames 1)" >> "$out"
        for i in "${!games[@]}"; do
            local cold="$work/cold$i-$r"
            echo "game$i-cold $(wall_ms "${games[$i]}" --size 540x960 --data-dir "$cold" --script "$work/first.script")" >> "$out"
            echo "game$i-warm $(wall_ms "${games[$i]}" --size 540x960 --data-dir "$work/warm$i" --script "$work/first.script")" >> "$out"
        done
    done
}
export -f windowed wall_ms
export work runs empty
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "games=(${games[*]}); $(declare -f windowed wall_ms); windowed $work/windowed.txt"

for i in "${!games[@]}"; do
    mkdir -p "$work/hwarm$i"
    "${games[$i]}" --headless --data-dir "$work/hwarm$i" --script "$work/fill.script" > /dev/null 2>&1
done
for ((r = 0; r < runs; ++r)); do
    for i in "${!games[@]}"; do
        echo "game$i-cold $(cpu_ms "${games[$i]}" --headless --data-dir "$work/hcold$i-$r" --script "$work/first.script")" >> "$work/headless.txt"
        echo "game$i-warm $(cpu_ms "${games[$i]}" --headless --data-dir "$work/hwarm$i" --script "$work/first.script")" >> "$work/headless.txt"
    done
done

for i in "${!games[@]}"; do echo "game$i = ${games[$i]}"; done
echo "windowed, start to first frame and quit, wall ms (median of $runs):"
for name in $(awk '{ print $1 }' "$work/windowed.txt" | sort -u); do
    echo "  $name $(awk -v n="$name" '$1 == n { print $2 }' "$work/windowed.txt" | median)" \
         "(all: $(awk -v n="$name" '$1 == n { printf "%s ", $2 }' "$work/windowed.txt"))"
done
echo "headless first frame, CPU ms (median of $runs):"
for name in $(awk '{ print $1 }' "$work/headless.txt" | sort -u); do
    echo "  $name $(awk -v n="$name" '$1 == n { print $2 }' "$work/headless.txt" | median)" \
         "(all: $(awk -v n="$name" '$1 == n { printf "%s ", $2 }' "$work/headless.txt"))"
done
