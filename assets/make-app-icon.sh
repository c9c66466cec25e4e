#!/usr/bin/env bash
# Regenerates app.ico, the program's own icon, from icons/app.svg. Running it again on the same tools gives the same
# bytes.
#
# Usage: assets/make-app-icon.sh [OUTDIR [WORKDIR]]
#   OUTDIR   receives app.ico (default: the folder of this script)
#   WORKDIR  keeps the renderings (default: a temporary folder, removed on exit)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out_dir=${1:-$here}
if [[ $# -ge 2 ]]; then
    work_dir=$2
else
    work_dir=$(mktemp -d)
    trap 'rm -rf "$work_dir"' EXIT
fi
mkdir -p "$out_dir" "$work_dir"

# The icon has no text, so unlike the drive icons it depends on no font.
for tool in rsvg-convert icotool zopflipng; do
    if ! command -v "$tool" >/dev/null; then
        echo "make-app-icon.sh: $tool is not installed (scripts/setup.sh installs it)" >&2
        exit 1
    fi
done

svg=$here/icons/app.svg
png=$work_dir/app
for size in 16 24; do
    rsvg-convert --stylesheet "$here/icons/app-small.css" -w "$size" -h "$size" "$svg" -o "$png-$size.png"
done
for size in 32 48 256; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$png-$size.png"
done

# The 256 px image is stored as PNG and makes up a third of the icon, which the program carries in its image.
# zopflipng recompresses it losslessly (same pixels, about a quarter fewer bytes than cairo's own output) and with a
# fixed effort, so the bytes do not depend on the machine. The small images stay bitmaps: every icon loader reads
# those.
zopflipng -y "$png-256.png" "$png-256-packed.png" >/dev/null

icotool -c -o "$out_dir/app.ico" -b 32 "$png-16.png" "$png-24.png" "$png-32.png" "$png-48.png" \
    --raw="$png-256-packed.png"
echo "wrote $out_dir/app.ico ($(stat -c %s "$out_dir/app.ico") bytes)"
