#!/usr/bin/env bash
# Fails when clang-format (with the repository's .clang-format) would change a C++ file of the project.
# Run by scripts/test.sh; `clang-format -i FILE` fixes a file it names.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
report="$(git ls-files -z -- '*.h' '*.cpp' | xargs -0 -n 100 clang-format --dry-run --Werror 2>&1 || true)"
files="$(grep -oE '^[^:]+\.(h|cpp):[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)"
if [[ -n "$files" ]]; then
    echo "clang-format would change these files (run clang-format -i on them):" >&2
    sed 's/^/  /' <<<"$files" >&2
    exit 1
fi
echo "every C++ file is formatted"
