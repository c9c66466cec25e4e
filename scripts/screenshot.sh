#!/usr/bin/env bash
# Starts DriveIcons.exe under Wine on the current (virtual) display, saves a picture of its window
# to the file given, and ends it again. Run by run.sh under xvfb-run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
shot="$1"
bash "$root/scripts/wine-prefix.sh" start
trap 'bash "$root/scripts/wine-prefix.sh" stop' EXIT
"$root/build/x64/wine-run" "$root/build/x64/app/DriveIcons.exe" &
program=$!
window=""
for _ in $(seq 1 150); do
    window=$(xdotool search --onlyvisible --name '^123456$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.2
done
if [ -z "$window" ]; then
    echo "screenshot.sh: the window did not open" >&2
    exit 1
fi
sleep 1  # shown is not yet painted
eval "$(xdotool getwindowgeometry --shell "$window")"
xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
echo "Screenshot of the window: $shot"
kill "$program" 2>/dev/null || true
