#!/usr/bin/env bash
# ctest for the x64 build, with the project's Wine prefix served for the whole run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="$root/build/x64/wineprefix"

start=$(date +%s)
bash "$root/scripts/wine-prefix.sh" start
echo "wine prefix ready in $(( $(date +%s) - start )) s"
trap 'bash "$root/scripts/wine-prefix.sh" stop' EXIT

ctest --test-dir "$root/build/x64" --output-on-failure -j "$(nproc)" "$@"
