#!/usr/bin/env bash
# Builds both Windows executables, says where they are, and starts the x64 one under Wine in a
# prefix of the project's own (build/x64/run-prefix, never ~/.wine). On a desktop its window
# opens there and this waits until it is closed; without a display it runs on a virtual one,
# saves a screenshot of the window and prints its path.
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

# A prefix apart from the tests' one: there windows are left unmanaged for a screen without a
# window manager, which a desktop's window manager would then not see.
export WINEPREFIX="$root/build/x64/run-prefix"
export DRIVEICONS_MANAGED_WINDOWS=1
if [ -n "${DISPLAY:-}" ]; then
    echo
    echo "Starting DriveIcons.exe under Wine; close its window to end."
    bash "$root/scripts/wine-prefix.sh" start
    trap 'bash "$root/scripts/wine-prefix.sh" stop' EXIT
    "$root/build/x64/wine-run" "$root/build/x64/app/DriveIcons.exe" || true
else
    echo
    echo "No display: running DriveIcons.exe on a virtual one."
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$root/scripts/screenshot.sh" "$root/build/screenshot.png"
fi
