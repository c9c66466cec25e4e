#!/usr/bin/env bash
# Configures and builds both Windows targets: build/x64 (tested under Wine) and build/i686.
# Extra arguments go to every cmake configure call, e.g. -DDRIVEICONS_WERROR=ON.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

for arch in x64 i686; do
    # Only the x64 build is tested (this machine runs 64-bit Wine only): the i686 one is the
    # program alone, without the test suites and benchmarks that nothing here could run.
    case "$arch" in
        x64) triple=x86_64-w64-mingw32 tests=ON ;;
        i686) triple=i686-w64-mingw32 tests=OFF ;;
    esac
    cmake -S "$root" -B "$root/build/$arch" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$triple.cmake" -DDRIVEICONS_TESTS=$tests "$@" >/dev/null
    cmake --build "$root/build/$arch" -j "$jobs"
done
