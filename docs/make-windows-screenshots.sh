#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the Windows window under Wine for the README: en-US at 96 dpi and it-IT at
# 144 dpi (Wine's LogPixels), each converting an amount, and the tape beside it in it-IT, in a Wine virtual desktop so that the
# window has its frame. Usage: docs/make-windows-screenshots.sh [build-windows]
set -eu
here=$(dirname "$(realpath "$0")")
build=$(realpath "${1:-$here/../build-windows}")
if [ -z "${TARVENZO_SCREENSHOT_INNER:-}" ]; then
    exec env TARVENZO_SCREENSHOT_INNER=1 xvfb-run -a -s "-screen 0 1100x700x24" bash "$0" "$build"
fi
export WINEPREFIX=$build/wineprefix-screenshots WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

shot() { # name locale dpi steps...
    local name=$1 locale=$2 dpi=$3
    shift 3
    wineboot --init >/dev/null 2>&1
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -w
    # The probe runs in the same virtual desktop as the window, or it could not find it.
    printf '%s\n' "start:$build/winwindow/tarvenzo.exe" "$@" wait:60000 >"$WINEPREFIX/steps.txt"
    LC_ALL=$locale wine explorer /desktop=shot,${DESKTOP:-400x420} \
        "$build/tests/winprobe.exe" "$WINEPREFIX/steps.txt" &
    sleep 10
    local desktop
    desktop=$(xdotool search --name '^shot - Wine desktop$' | head -n 1)
    import -window "${desktop:-root}" "$here/windows-$name.png"
    # The windows alone, with a margin of the desktop's colour.
    convert "$here/windows-$name.png" -trim +repage -bordercolor '#2a6b91' -border 12 \
        "$here/windows-$name.png"
    wineserver -k || true
}

shot en-US-96dpi en_US.UTF-8 96 type:43.9 type:l
DESKTOP=560x600 shot it-IT-144dpi it_IT.UTF-8 144 type:43,9 type:l
DESKTOP=1000x400 shot tape-it-IT it_IT.UTF-8 96 command:3 tapeclear type:12+3= type:e type:1000l type:2X3=
rm -rf "$WINEPREFIX"
