# shellcheck shell=bash
# What the asset checks share, sourced by each: a temporary folder removed on exit, the tally of
# checks and the byte reader. finish reports under the name of the script that sources this.

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

checks=0
failures=0
pass() {
    checks=$((checks + 1))
    echo "ok    $*"
}
fail() {
    checks=$((checks + 1))
    failures=$((failures + 1))
    echo "FAIL  $*"
}
finish() {
    echo "$(basename "$0" .sh): $checks checks, $failures failed"
    if ((failures > 0)); then exit 1; fi
    exit 0
}

# Prints $3 bytes at offset $2 of file $1 as decimal numbers.
bytes_at() {
    od -An -tu1 -v -j "$2" -N "$3" "$1"
}
