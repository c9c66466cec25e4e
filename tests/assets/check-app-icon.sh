#!/usr/bin/env bash
# Checks assets/app.ico, the program's own icon, with readers that share no code with the tools that made it:
# ImageMagick decodes every image, and the image data is inspected byte by byte. It regenerates the icon into a
# temporary folder and requires the committed one to match it byte for byte.
#
# Usage: tests/assets/check-app-icon.sh [REPO_ROOT]
set -euo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
icon=$root/assets/app.ico
# shellcheck source=check-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/check-lib.sh"

sizes=(16 24 32 48 256)

if [[ ! -f $icon ]]; then
    fail "$icon exists"
    finish
fi

# %k counts the colours, which forces ImageMagick to decode the pixels rather than only read the headers.
if decoded=$(/usr/bin/identify -regard-warnings -format '%w:%h:%m:%k\n' "$icon" 2>&1); then
    formats=$(echo "$decoded" | cut -d: -f1-3)
    if [[ $formats == $'16:16:ICO\n24:24:ICO\n32:32:ICO\n48:48:ICO\n256:256:PNG' ]]; then
        pass "ImageMagick decodes 16, 24, 32 and 48 px bitmaps and a 256 px PNG"
    else
        fail "ImageMagick decodes $(echo "$decoded" | tr '\n' ' ')"
    fi
    # A blank or one-colour image decodes as well as a drawn one.
    if flat=$(echo "$decoded" | awk -F: '$4 < 16') && [[ -z $flat ]]; then
        pass "every image has a drawing in it"
    else
        fail "images with fewer than 16 colours: $(echo "$flat" | tr '\n' ' ')"
    fi
else
    fail "ImageMagick cannot decode the icon: ${decoded:-}"
fi

# The directory entries could claim what the data is not: the 256 px image must really be an 8-bit RGBA PNG (the
# form every PNG icon reader takes), the others 32-bit bitmaps with their alpha channel.
problems=()
read -ra directory <<<"$(bytes_at "$icon" 0 $((6 + 16 * ${#sizes[@]})) | tr '\n' ' ')"
if [[ ${directory[*]:0:6} != "0 0 1 0 ${#sizes[@]} 0" ]]; then
    problems+=("the header is not that of an icon with ${#sizes[@]} images (${directory[*]:0:6})")
else
    for i in "${!sizes[@]}"; do
        at=$((6 + 16 * i + 12))
        offset=$((directory[at] | directory[at + 1] << 8 | directory[at + 2] << 16 | directory[at + 3] << 24))
        read -ra image <<<"$(bytes_at "$icon" "$offset" 26 | tr '\n' ' ')"
        if [[ ${sizes[i]} -eq 256 ]]; then
            # The signature, then IHDR: bit depth at byte 24, colour type (6: RGBA) at byte 25.
            [[ ${image[*]:0:8} == "137 80 78 71 13 10 26 10" && ${image[*]:24:2} == "8 6" ]] ||
                problems+=("image $i is not an 8-bit RGBA PNG")
        else
            # A BITMAPINFOHEADER is 40 bytes long; its bit count sits at offset 14.
            [[ ${image[*]:0:4} == "40 0 0 0" && ${image[*]:14:2} == "32 0" ]] ||
                problems+=("image $i is not a 32-bit bitmap (header bytes ${image[*]:0:16})")
        fi
    done
fi
if [[ ${#problems[@]} -eq 0 ]]; then
    pass "the 256 px image is an RGBA PNG, the others 32-bit bitmaps"
else
    fail "icon contents: ${problems[*]}"
fi

# The icon is linked into the program, whose size is watched.
size=$(stat -c %s "$icon")
if ((size < 25 * 1024)); then
    pass "the icon is $size bytes, under 25 KiB"
else
    fail "the icon is $size bytes, over 25 KiB"
fi

if ! "$root/assets/make-app-icon.sh" "$tmp/fresh" "$tmp/work" >"$tmp/make.log" 2>&1; then
    cat "$tmp/make.log"
    fail "make-app-icon.sh regenerates the icon"
elif cmp -s "$tmp/fresh/app.ico" "$icon"; then
    pass "regenerated icon equals the committed one"
else
    fail "regenerated icon differs from $icon: run assets/make-app-icon.sh"
fi

finish
