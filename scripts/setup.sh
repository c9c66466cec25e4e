#!/usr/bin/env bash
# Installs every Debian package that building and testing need. Safe to run again.
# Only 64-bit Wine: these machines cannot run 32-bit Linux programs, so 32-bit Wine and
# a foreign 32-bit architecture stay out.
set -euo pipefail

packages=(
    cmake ninja-build make
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    wine64 wine
    googletest
    xvfb xauth x11-apps x11-utils xdotool imagemagick
    fonts-wqy-microhei
    clang-format
    locales
    g++ librsvg2-bin icoutils zopfli libarchive-tools fonts-dejavu-core fontconfig
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Wine takes its ANSI code page from the Linux locale, and only from one that is installed:
# without zh_CN.UTF-8 it falls back to 1252 instead of the users' 936.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
    "${sudo_cmd[@]}" localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
