#!/usr/bin/env bash
# Creates (once) and starts the project's Wine prefix: build/x64/wineprefix, never the user's own.
#   wine-prefix.sh start   create the prefix if needed and keep its server and desktop running
#   wine-prefix.sh stop    shut down that prefix's server, and everything it runs
# For the test prefix it does the same for a second one, build/x64/wineprefix-actions, where the
# tests of Apply and Restore run: they end Explorer, which is Wine's desktop process, and a desktop
# whose process has gone stays broken for every later window of its server (a move or a maximise
# ends the program with an X error). There no desktop is kept: it closes after each test.
# What `start` leaves running holds none of the caller's output: a pipe the caller writes into
# (a test runner's, or `... | tail`) closes once the caller's own programs have ended.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tests_prefix="$root/build/x64/wineprefix"
actions_prefix="$root/build/x64/wineprefix-actions"
export WINEPREFIX="${WINEPREFIX:-$tests_prefix}"
export WINEDEBUG=-all
unset LC_ALL LC_CTYPE
# The prefix is made and served in code page 936, like the test programs that use it.
wine=(env LANG=zh_CN.UTF-8 /usr/lib/wine/wine64)
wineserver=(env LANG=zh_CN.UTF-8 /usr/lib/wine/wineserver)

# Creates the prefix $WINEPREFIX with what the program and the tests need of it.
make_prefix() {
    mkdir -p "$WINEPREFIX"
    if [ ! -f "$WINEPREFIX/.fonts-mapped" ]; then
        "${wine[@]}" wineboot -i
        # The window asks for 宋体 (SimSun); the CJK font installed here stands in for it.
        for family in "SimSun" "宋体"; do
            "${wine[@]}" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$family" /t REG_SZ \
                /d "WenQuanYi Micro Hei" /f >/dev/null
        done
        "${wineserver[@]}" -w
        touch "$WINEPREFIX/.fonts-mapped"
    fi
    if [ -z "${DRIVEICONS_MANAGED_WINDOWS:-}" ] && [ ! -f "$WINEPREFIX/.windows-unmanaged" ]; then
        # For the tests, on a display without a window manager: there an X window stays where
        # it was when its Windows window is minimised or maximised, and clicks on the new
        # place are lost; unmanaged, it follows. On a desktop a window must stay managed.
        "${wine[@]}" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
        "${wineserver[@]}" -w
        touch "$WINEPREFIX/.windows-unmanaged"
    fi
}

# Starts a persistent server for $WINEPREFIX, and the services of the prefix; with `keep`, also
# its desktop, kept open until `stop` (see tests/desktop_keeper.cpp, built with the tests).
serve_prefix() {
    # Every test program starts against a warm prefix. A server refuses (exit 2) when one already
    # serves this prefix, which is as good.
    setsid "${wineserver[@]}" -p </dev/null >/dev/null 2>&1 || true
    # Started here, the services hold no output of a test; the persistent server keeps them up.
    "${wine[@]}" wineboot </dev/null >/dev/null 2>&1 || true
    local keeper="$root/build/x64/tests/desktop_keeper.exe"
    if [ "${1:-}" = keep ] && [ -f "$keeper" ]; then
        local ready="$WINEPREFIX/.desktop-kept"
        rm -f "$ready"
        setsid "${wine[@]}" "$keeper" "Z:${ready//\//\\}" </dev/null >/dev/null 2>&1 &
        for _ in $(seq 1 600); do
            [ -f "$ready" ] && break
            sleep 0.1
        done
        if [ ! -f "$ready" ]; then
            echo "wine-prefix.sh: the desktop keeper did not start" >&2
            exit 1
        fi
    fi
}

case "${1:-start}" in
    start)
        # A server brought up without a display starts Wine's desktop process without one, and
        # every window of the run then fails to open (a MessageBox returns at once).
        if [ -z "${DISPLAY:-}" ]; then
            echo "wine-prefix.sh: no display; run it under xvfb-run, with the programs that use it" >&2
            exit 1
        fi
        make_prefix
        if [ "$WINEPREFIX" = "$tests_prefix" ] && [ ! -f "$actions_prefix/.copied" ]; then
            # A copy of the test prefix, made while no server runs for it: quicker than a new one.
            "${wineserver[@]}" -k 2>/dev/null || true
            "${wineserver[@]}" -w
            rm -rf "$actions_prefix"
            cp -a "$tests_prefix" "$actions_prefix"
            touch "$actions_prefix/.copied"
        fi
        serve_prefix keep
        if [ "$WINEPREFIX" = "$tests_prefix" ]; then
            WINEPREFIX="$actions_prefix" serve_prefix
        fi
        ;;
    stop)
        "${wineserver[@]}" -k 2>/dev/null || true
        if [ "$WINEPREFIX" = "$tests_prefix" ]; then
            WINEPREFIX="$actions_prefix" "${wineserver[@]}" -k 2>/dev/null || true
        fi
        ;;
    *)
        echo "usage: $0 start|stop" >&2
        exit 2
        ;;
esac
