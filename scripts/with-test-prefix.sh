#!/usr/bin/env bash
# Runs one command with the project's test prefix (build/x64/wineprefix) served, its server and
# desktop kept up for the command's whole run, and stops the server afterwards. Wine windows need
# a display: where there is none, run this under xvfb-run, so that the server starts on the same
# display as the programs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="$root/build/x64/wineprefix"

start=$(date +%s)
bash "$root/scripts/wine-prefix.sh" start
echo "wine prefix ready in $(( $(date +%s) - start )) s"
trap 'bash "$root/scripts/wine-prefix.sh" stop' EXIT
"$@"
