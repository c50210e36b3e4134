# Shared start of the side-by-side measurement scripts (sourced, not run): reads
#   [BUILD_DIR] [RUNS] [OTHER_GAME ...]
# into `build`, `runs` (default DEFAULT_RUNS), `games` (the build's game first, then OTHER_GAME) and
# `empty` (the empty-window reference), checks that every program is there, makes the scratch folder
# `work` (removed at exit) and defines `median` (of the numbers on standard input).
build="${1:-build-test}"
runs="${2:-$DEFAULT_RUNS}"
shift $(( $# > 2 ? 2 : $# ))
games=("$build/src/solitaire" "$@")
empty="$build/bench/empty_window"
for program in "$empty" "${games[@]}"; do
    [[ -x "$program" ]] || { echo "missing $program" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
