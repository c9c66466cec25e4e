#!/usr/bin/env bash
# Checks assets/drive-icons.rar with readers that share no code with the tools that made it: libarchive (bsdtar)
# for the archive, ImageMagick and icoutils for the icons. It regenerates everything into a temporary folder and
# requires the committed archive to match it byte for byte.
#
# Usage: tests/assets/check-archive.sh [REPO_ROOT]
set -euo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
archive=$root/assets/drive-icons.rar
# shellcheck source=check-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/check-lib.sh"

letters=({a..z})
sizes=(16 24 32 48 256)

if ! "$root/assets/make-archive.sh" "$tmp/fresh" "$tmp/work" >"$tmp/make.log" 2>&1; then
    cat "$tmp/make.log"
    fail "make-archive.sh regenerates the icons and the archive"
    finish
fi
fresh_icons=$tmp/work/ico

expected_listing=$(printf '%s.ico\n' "${letters[@]}")
if listing=$(bsdtar -tf "$archive") && [[ $listing == "$expected_listing" ]]; then
    pass "bsdtar lists a.ico … z.ico in order, in the archive's root"
else
    fail "bsdtar listing differs from a.ico … z.ico: $(echo "${listing:-}" | tr '\n' ' ')"
fi

mkdir "$tmp/extracted"
if bsdtar -xf "$archive" -C "$tmp/extracted"; then
    differing=()
    for letter in "${letters[@]}"; do
        cmp -s "$tmp/extracted/$letter.ico" "$fresh_icons/$letter.ico" || differing+=("$letter.ico")
    done
    if [[ ${#differing[@]} -eq 0 ]]; then
        pass "extracted icons equal freshly generated ones"
    else
        fail "extracted icons differ from freshly generated ones: ${differing[*]}"
    fi
else
    fail "bsdtar extracts the archive"
fi

# bsdtar verifies header CRCs but not the data CRC of stored files, and reads an archive without its end block, so
# walk the file headers here and compare each FILE_CRC with gzip's CRC-32 of the extracted file.
crc_problems=()
offset=20 # after the marker and the main header
for letter in "${letters[@]}"; do
    read -ra header <<<"$(bytes_at "$archive" "$offset" 32 | tr '\n' ' ')"
    if [[ ${#header[@]} -lt 32 || ${header[2]} != 116 ]]; then # HEAD_TYPE 0x74: a file header
        crc_problems+=("no file header at offset $offset")
        break
    fi
    head_size=$((header[5] | header[6] << 8))
    pack_size=$((header[7] | header[8] << 8 | header[9] << 16 | header[10] << 24))
    if [[ -f $tmp/extracted/$letter.ico ]]; then
        actual=$(gzip -cn "$tmp/extracted/$letter.ico" | tail -c 8 | od -An -tu1 -N 4 | xargs)
        [[ ${header[*]:16:4} == "$actual" ]] || crc_problems+=("$letter.ico")
    fi
    offset=$((offset + head_size + pack_size))
done
if [[ $(bytes_at "$archive" "$offset" 8 | xargs) != "196 61 123 0 64 7 0" ]]; then
    crc_problems+=("the archive does not end with the end-of-archive block at offset $offset")
fi
if [[ ${#crc_problems[@]} -eq 0 ]]; then
    pass "file CRCs match the extracted icons and the end-of-archive block closes the archive"
else
    fail "archive structure: ${crc_problems[*]}"
fi

# Each icon holds the five sizes, readable by a second decoder; the 256 px image is PNG, the others 32-bit
# bitmaps. The image data itself is inspected too, since the directory entries could claim what the data is not.
bad_icons=()
for letter in "${letters[@]}"; do
    icon=$tmp/extracted/$letter.ico
    if [[ ! -f $icon ]]; then
        bad_icons+=("$letter.ico: not extracted")
        continue
    fi
    problems=()

    listed=$(icotool -l "$icon" 2>&1 | sed -E 's/.*--width=([0-9]+).*--bit-depth=([0-9]+).*/\1:\2/') || true
    [[ $listed == $'16:32\n24:32\n32:32\n48:32\n256:32' ]] || problems+=("icotool lists $(echo "$listed" | tr '\n' ' ')")

    # %k counts the colours, which forces ImageMagick to decode the pixels rather than only read the headers.
    if decoded=$(/usr/bin/identify -regard-warnings -format '%w:%h:%m:%k\n' "$icon" 2>&1); then
        formats=$(echo "$decoded" | cut -d: -f1-3)
        [[ $formats == $'16:16:ICO\n24:24:ICO\n32:32:ICO\n48:48:ICO\n256:256:PNG' ]] ||
            problems+=("ImageMagick decodes $(echo "$decoded" | tr '\n' ' ')")
    else
        problems+=("ImageMagick cannot decode it ${decoded:-}")
    fi

    read -ra directory <<<"$(bytes_at "$icon" 0 $((6 + 16 * ${#sizes[@]})) | tr '\n' ' ')"
    for i in "${!sizes[@]}"; do
        at=$((6 + 16 * i + 12))
        offset=$((directory[at] | directory[at + 1] << 8 | directory[at + 2] << 16 | directory[at + 3] << 24))
        read -ra image <<<"$(bytes_at "$icon" "$offset" 16 | tr '\n' ' ')"
        if [[ ${sizes[i]} -eq 256 ]]; then
            [[ ${image[*]:0:8} == "137 80 78 71 13 10 26 10" ]] || problems+=("image $i is not PNG")
        else
            # A BITMAPINFOHEADER is 40 bytes long; its bit count sits at offset 14.
            [[ ${image[*]:0:4} == "40 0 0 0" && ${image[*]:14:2} == "32 0" ]] ||
                problems+=("image $i is not a 32-bit bitmap (header bytes ${image[*]})")
        fi
    done

    [[ ${#problems[@]} -eq 0 ]] || bad_icons+=("$letter.ico: ${problems[*]}")
done
if [[ ${#bad_icons[@]} -eq 0 ]]; then
    pass "every icon holds 16, 24, 32, 48 px 32-bit bitmaps and a 256 px PNG, all decoded by ImageMagick"
else
    fail "icon contents:"
    printf '        %s\n' "${bad_icons[@]}"
fi

if cmp -s "$tmp/fresh/drive-icons.rar" "$archive"; then
    pass "regenerated archive equals the committed one"
else
    fail "regenerated archive differs from $archive: run assets/make-archive.sh"
fi

# The fields bsdtar ignores (host OS, attributes, unpack version, fixed time, flags) only show in the bytes, so pack
# two small files and compare with an archive laid out by hand.
packer=$tmp/work/rar4_pack
mkdir "$tmp/pack"
printf 'hello\n' >"$tmp/pack/one.txt"
: >"$tmp/pack/empty"
expected_hex=$(tr -d ' \n' <<'EOF'
526172211a0700
cf90 73 0000 0d00 0000 00000000
9221 74 0080 2700 06000000 06000000 02 20303a36 00002158 14 30 0700 20000000 6f6e652e747874
68656c6c6f0a
8ff8 74 0080 2500 00000000 00000000 02 00000000 00002158 14 30 0500 20000000 656d707479
c43d 7b 0040 0700
EOF
)
if "$packer" "$tmp/pack/out.rar" "$tmp/pack/one.txt" "$tmp/pack/empty" &&
    [[ $(od -An -tx1 -v "$tmp/pack/out.rar" | tr -d ' \n') == "$expected_hex" ]]; then
    pass "packer writes the expected header bytes"
else
    fail "packer output differs from the expected bytes"
fi

# Each bad input must fail, name its problem, and leave no archive behind.
mkdir "$tmp/pack/folder"
truncate -s 4G "$tmp/pack/huge"
bad_inputs=(
    "missing:$tmp/pack/absent"
    "folder:$tmp/pack/folder"
    "no name:$tmp/pack/folder/"
    "4 GiB file:$tmp/pack/huge"
)
for case in "${bad_inputs[@]}"; do
    label=${case%%:*}
    input=${case#*:}
    rm -f "$tmp/pack/bad.rar"
    if "$packer" "$tmp/pack/bad.rar" "$tmp/pack/one.txt" "$input" 2>"$tmp/pack/err"; then
        fail "packer accepts a bad input ($label)"
    elif [[ -e $tmp/pack/bad.rar || ! -s $tmp/pack/err ]]; then
        fail "packer rejects a bad input ($label) but leaves an archive or no message"
    else
        pass "packer rejects a bad input ($label): $(head -n1 "$tmp/pack/err")"
    fi
done

finish
