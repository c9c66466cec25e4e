#!/usr/bin/env bash
# Builds both Windows executables and says what it built. The program has no window yet, so
# there is nothing to start under Wine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
echo
echo "Built:"
for arch in x64 i686; do
    exe="$root/build/$arch/app/DriveIcons.exe"
    printf '  %-5s %s (%s bytes)\n' "$arch" "$exe" "$(stat -c %s "$exe")"
done
