#!/usr/bin/env bash
# Takes the same scripted set of headless screenshots (portrait and landscape: the start screen, the
# deal in flight, the dealt table, a draw, the menu, the award's start) with two builds of the game and
# compares them byte for byte, each with a cold data folder (first start) and a warm one (second start
# on the same folder). Prints one line per picture and fails when any differ.
#
#   scripts/compare-screenshots.sh OLD_PROGRAM NEW_PROGRAM
#
# WINDOWED=1 runs both in a window under Xvfb instead (where pictures are made on worker threads).
set -euo pipefail
old="$1"
new="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/portrait.script" <<'SCRIPT'
frames 10
screenshot SHOTS/start.png
tap 270 758
frames 5
screenshot SHOTS/guest.png
tap 270 651
wait 5
tap 492 48
frames 6
screenshot SHOTS/deal-early.png
frames 12
screenshot SHOTS/deal-mid.png
wait 3
screenshot SHOTS/dealt.png
tap 445 162
frames 8
screenshot SHOTS/draw-mid.png
wait 1
screenshot SHOTS/drawn.png
tap 497 40
wait 1
screenshot SHOTS/menu.png
tap 20 480
wait 1
resize 960 540
frames 3
screenshot SHOTS/landscape-table.png
quit
SCRIPT
cat > "$work/landscape.script" <<'SCRIPT'
frames 10
screenshot SHOTS/landscape-start.png
quit
SCRIPT

mode=--headless
[[ "${WINDOWED:-0}" == 1 ]] && mode=
shoot() {  # program, label, data folder
    local shots="$work/$2"
    mkdir -p "$shots"
    sed "s|SHOTS|$shots|g" "$work/portrait.script" > "$work/p-$2.script"
    sed "s|SHOTS|$shots|g" "$work/landscape.script" > "$work/l-$2.script"
    "$1" $mode --seed 7 --data-dir "$3/p" --script "$work/p-$2.script" > /dev/null 2>&1
    "$1" $mode --seed 7 --size 960x540 --data-dir "$3/l" --script "$work/l-$2.script" > /dev/null 2>&1
}
shoot_all() {
    for build in old new; do
        program="$old"
        [[ $build == new ]] && program="$new"
        shoot "$program" "$build-cold" "$work/data-$build"
        shoot "$program" "$build-warm" "$work/data-$build"
    done
}
if [[ -z "$mode" ]]; then
    export work old new mode
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f shoot shoot_all); shoot_all"
else
    shoot_all
fi

status=0
for shot in "$work/old-cold"/*.png; do
    name="$(basename "$shot")"
    for variant in old-warm new-cold new-warm; do
        if cmp -s "$shot" "$work/$variant/$name"; then
            echo "same      $name ($variant)"
        else
            echo "DIFFERENT $name ($variant)"
            status=1
        fi
    done
done
count=$(ls "$work/old-cold" | wc -l)
echo "$count pictures compared"
[[ $count -ge 10 ]] || { echo "too few pictures taken" >&2; exit 1; }
exit $status
