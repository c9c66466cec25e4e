#!/usr/bin/env bash
# ctest for the x64 build, with the project's Wine prefix served for the whole run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec bash "$root/scripts/with-test-prefix.sh" ctest --test-dir "$root/build/x64" --output-on-failure -j "$(nproc)" "$@"
