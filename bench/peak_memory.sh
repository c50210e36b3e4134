#!/usr/bin/env bash
# Windowed peak memory, side by side in one run: the empty SDL window (bench/backends/empty_window.cpp,
# clear only, and with 80 textured quads) and the game, under Xvfb at 540x960 and 1080x2400, at the
# start screen (60 frames) and after a deal (guest, play, the interstitial closed, the deal at rest),
# in alternating rounds. Peak RSS in MB from /usr/bin/time, medians of RUNS. The game runs with a warm
# data folder (filled by a first start of each program), as a player's second start would, and one
# deal (--seed 7): the table's background checks search as long for every program.
#
#   bench/peak_memory.sh [BUILD_DIR] [RUNS] [OTHER_GAME ...]
#
# OTHER_GAME: more game programs to measure the same way (an older build, to compare).
set -euo pipefail
DEFAULT_RUNS=3
source "$(dirname "$0")/side_by_side.sh" "$@"

# Where the guest, play and the interstitial's close buttons are at each size (window pixels).
deal_script() {  # size
    local guest play close
    case "$1" in
        540x960) guest="270 758" play="270 651" close="492 48" ;;
        1080x2400) guest="540 1875" play="540 1636" close="984 96" ;;
        *) echo "no button places for $1" >&2; exit 1 ;;
    esac
    printf 'frames 10\ntap %s\nframes 5\ntap %s\nwait 5\ntap %s\nwait 4\nquit\n' "$guest" "$play" "$close"
}
printf 'frames 60\nquit\n' > "$work/start.script"

peak_mb() {  # command...
    /usr/bin/time -f '%M' -o "$work/rss" "$@" > /dev/null 2>&1 || echo "failed: $*" >&2
    awk '{ printf "%.1f\n", $1 / 1024 }' "$work/rss"
}

measure() {
    local out="$work/peaks.txt"
    for size in 540x960 1080x2400; do
        deal_script "$size" > "$work/deal-$size.script"
        for i in "${!games[@]}"; do
            mkdir -p "$work/data$i-$size"
            "${games[$i]}" --seed 7 --size "$size" --data-dir "$work/data$i-$size" --script "$work/start.script" \
                > /dev/null 2>&1
        done
    done
    for ((r = 0; r < runs; ++r)); do
        for size in 540x960 1080x2400; do
            echo "$size empty $(peak_mb "$empty" --size "$size" --frames 60)" >> "$out"
            echo "$size empty+80quads $(peak_mb "$empty" --size "$size" --frames 60 --quads 80)" >> "$out"
            for i in "${!games[@]}"; do
                echo "$size game$i-start $(peak_mb "${games[$i]}" --seed 7 --size "$size" --data-dir "$work/data$i-$size" \
                    --script "$work/start.script")" >> "$out"
                echo "$size game$i-dealt $(peak_mb "${games[$i]}" --seed 7 --size "$size" --data-dir "$work/data$i-$size" \
                    --script "$work/deal-$size.script")" >> "$out"
            done
        done
    done
}
export work runs empty
xvfb-run -a -s "-screen 0 1200x2500x24" bash -c \
    "games=(${games[*]}); $(declare -f measure deal_script peak_mb); measure"

for i in "${!games[@]}"; do echo "game$i = ${games[$i]}"; done
echo "windowed peak RSS, MB (median of $runs):"
while read -r size name; do
    echo "  $size $name $(awk -v s="$size" -v n="$name" '$1 == s && $2 == n { print $3 }' "$work/peaks.txt" | median)" \
         "(all: $(awk -v s="$size" -v n="$name" '$1 == s && $2 == n { printf "%s ", $3 }' "$work/peaks.txt"))"
done < <(awk '{ print $1, $2 }' "$work/peaks.txt" | sort -u)
