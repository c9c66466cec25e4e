#!/usr/bin/env bash
# Runs every test: formatting, both Windows builds (warnings are errors), and the x64 suites
# under Wine on a virtual display, in the project's own prefix.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh

echo "== clang-format"
# Tracked and new sources, less those deleted in the working tree.
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
    grep -v '^build' | while read -r f; do [ -e "$f" ] && echo "$f"; done)
clang-format --dry-run --Werror "${sources[@]}"

echo "== build"
bash scripts/build.sh -DDRIVEICONS_WERROR=ON

echo "== tests"
# Without a display Wine cannot create windows; xvfb-run gives every run its own.
if [ -n "${DISPLAY:-}" ] && [ -z "${CI:-}" ]; then
    bash scripts/run-ctest.sh "$@"
else
    xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/run-ctest.sh "$@"
fi
