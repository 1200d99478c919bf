#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer under Wine, in a prefix of its own: it installs silently for the user
# alone, the installed programs run, the Start-menu entry and the HKCU uninstall key exist; the
# silent uninstall leaves nothing behind.
# usage: installer_test.sh PREFIX_DIR INSTALLER PROBE
set -u
# Everything on one virtual X server: Wine's desktop process, started by the first program of a
# prefix, serves every window after it.
if [ -z "${TARVENZO_INSTALLER_INNER:-}" ]; then
    exec env TARVENZO_INSTALLER_INNER=1 bash "$(dirname "$0")/../xvfb.sh" 640x480x24 bash "$0" "$@"
fi
prefix=$1 installer=$2 probe=$3
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$prefix"
failures=0 passes=0
check() { # name, expected, actual
    if [ "$2" != "$3" ]; then
        printf 'FAIL %s\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    else
        printf 'ok %s\n' "$1"
        passes=$((passes + 1))
    fi
}
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvenzo'

wineboot --init >/dev/null 2>&1
wine "$installer" /S
wineserver -w
home=$(find "$prefix/drive_c/users" -maxdepth 1 -mindepth 1 -type d ! -name Public | head -n 1)
installed="$home/AppData/Local/Programs/Tarvenzo"
menu="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tarvenzo.lnk"
check "installed files" "LICENSE.txt README.txt tarvenzo-keys.exe tarvenzo.exe uninstall.exe" \
    "$(ls "$installed" 2>/dev/null | sort | tr '\n' ' ' | sed 's/ $//')"
check "start-menu entry" yes "$([ -f "$menu" ] && echo yes || echo no)"
entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
for value in DisplayName DisplayVersion Publisher DisplayIcon UninstallString EstimatedSize; do
    check "uninstall key holds $value" yes "$(grep -q "$value" <<<"$entry" && echo yes || echo no)"
done
check "uninstall key's version" yes \
    "$(grep -q "DisplayVersion.*${TARVENZO_VERSION:-}" <<<"$entry" && echo yes || echo no)"

check "installed driver runs" "=	3	0." \
    "$(wine "$installed/tarvenzo-keys.exe" --final --locale en-US 1 + 2 = | tr -d '\r')"
printf '%s\n' "start:$installed/tarvenzo.exe" type:2X3= readout:6 close | wine "$probe" >/dev/null
check "installed window runs" 0 "$?"
wineserver -w

# While Tarvenzo runs, the uninstaller and the installer refuse (exit code 2) and change nothing.
# (_?= runs the uninstaller in place, so that its exit code is its own.)
wine "$installed/tarvenzo.exe" >/dev/null 2>&1 &
for _ in $(seq 300); do
    xdotool search --name '^Tarvenzo$' >/dev/null 2>&1 && break
    sleep 0.1
done
wine "$installed/uninstall.exe" /S "_?=$(winepath -w "$installed" 2>/dev/null)"
check "uninstall refused while Tarvenzo runs" 2 "$?"
check "nothing removed meanwhile" yes "$([ -f "$installed/tarvenzo.exe" ] && echo yes || echo no)"
wine "$installer" /S
check "install refused while Tarvenzo runs" 2 "$?"
wineserver -k # the calculator, closed
wineserver -w

# The uninstaller runs again from a copy of itself and returns at once: wait for its work.
wine "$installed/uninstall.exe" /S
wineserver -w
for _ in $(seq 300); do [ -e "$installed" ] || break; sleep 0.1; done
wineserver -w
check "uninstall removes the folder" no "$([ -e "$installed" ] && echo yes || echo no)"
check "uninstall removes the start-menu entry" no "$([ -e "$menu" ] && echo yes || echo no)"
wine reg query "$key" >/dev/null 2>&1
check "uninstall removes the key" 1 "$?"
rm -rf "$prefix"
echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
