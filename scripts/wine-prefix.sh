#!/usr/bin/env bash
# Creates (once) and starts the project's Wine prefix: build/x64/wineprefix, never the user's own.
#   wine-prefix.sh start   create the prefix if needed and keep its server running
#   wine-prefix.sh stop    shut down that prefix's server
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$root/build/x64/wineprefix}"
export WINEDEBUG=-all
unset LC_ALL LC_CTYPE
# The prefix is made and served in code page 936, like the test programs that use it.
wine=(env LANG=zh_CN.UTF-8 /usr/lib/wine/wine64)
wineserver=(env LANG=zh_CN.UTF-8 /usr/lib/wine/wineserver)

case "${1:-start}" in
    start)
        # A server brought up without a display starts Wine's desktop process without one, and
        # every window of the run then fails to open (a MessageBox returns at once).
        if [ -z "${DISPLAY:-}" ]; then
            echo "wine-prefix.sh: no display; run it under xvfb-run, with the programs that use it" >&2
            exit 1
        fi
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
        # A persistent server: every test program starts against a warm prefix. It refuses
        # (exit 2) when one already serves this prefix, which is as good.
        "${wineserver[@]}" -p || true
        "${wine[@]}" wineboot >/dev/null 2>&1 || true
        ;;
    stop)
        "${wineserver[@]}" -k 2>/dev/null || true
        ;;
    *)
        echo "usage: $0 start|stop" >&2
        exit 2
        ;;
esac
