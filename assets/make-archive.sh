#!/usr/bin/env bash
# Regenerates the drive icons a.ico … z.ico from icons/drive.svg and packs them, in that order, into
# drive-icons.rar. Running it again on the same tools gives the same bytes.
#
# Usage: assets/make-archive.sh [OUTDIR [WORKDIR]]
#   OUTDIR   receives drive-icons.rar (default: the folder of this script)
#   WORKDIR  keeps the packer, the renderings and the .ico files (default: a temporary folder, removed on exit)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out_dir=${1:-$here}
if [[ $# -ge 2 ]]; then
    work_dir=$2
else
    work_dir=$(mktemp -d)
    trap 'rm -rf "$work_dir"' EXIT
fi
mkdir -p "$out_dir" "$work_dir/svg" "$work_dir/png" "$work_dir/ico"

# A fallback font would change every glyph, and with it the archive, without any other sign.
font=$(fc-match -f '%{family[0]}:%{style[0]}' 'DejaVu Sans:bold')
if [[ $font != "DejaVu Sans:Bold" ]]; then
    echo "make-archive.sh: DejaVu Sans Bold is not installed (fontconfig offers '$font')" >&2
    exit 1
fi

g++ -std=c++20 -O2 -Wall -Wextra -Werror "$here/generator/rar4_pack.cpp" -o "$work_dir/rar4_pack"

make_icon() {
    local letter=$1 size
    local svg=$work_dir/svg/$letter.svg png=$work_dir/png/$letter
    sed "s/@LETTER@/${letter^^}/" "$here/icons/drive.svg" >"$svg"
    for size in 16 24; do
        rsvg-convert --stylesheet "$here/icons/drive-small.css" -w "$size" -h "$size" "$svg" -o "$png-$size.png"
    done
    for size in 32 48 256; do
        rsvg-convert -w "$size" -h "$size" "$svg" -o "$png-$size.png"
    done
    # Only the 256 px image is PNG: as a bitmap it would weigh 256 KiB, while every icon loader reads the small ones
    # as bitmaps.
    icotool -c -o "$work_dir/ico/$letter.ico" -b 32 "$png-16.png" "$png-24.png" "$png-32.png" "$png-48.png" \
        --raw="$png-256.png"
}

# The letters are independent, so they render in parallel. All of them finish before a failure ends the script, so
# that none is still writing into the work folder while the exit trap removes it.
pids=()
icons=()
for letter in {a..z}; do
    make_icon "$letter" &
    pids+=($!)
    icons+=("$work_dir/ico/$letter.ico")
done
failed=0
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
if ((failed)); then
    echo "make-archive.sh: rendering an icon failed" >&2
    exit 1
fi

"$work_dir/rar4_pack" "$out_dir/drive-icons.rar" "${icons[@]}"
echo "wrote $out_dir/drive-icons.rar ($(stat -c %s "$out_dir/drive-icons.rar") bytes)"
