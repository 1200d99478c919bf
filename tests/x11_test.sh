#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a real X server: the window maps at its fixed size, cannot be resized, real mouse clicks on
# "7" and then "Euro" change the readout, no key stays drawn pressed after fast typing, the
# window's class matches the desktop entry, and a double click on the picture opens the About box
# once.
set -u
app=$1 desktop=$2
if [ -z "${TARVENZO_X11_INNER:-}" ]; then
    exec env TARVENZO_X11_INNER=1 bash "$(dirname "$0")/xvfb.sh" 640x480x24 bash "$0" "$@"
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

XDG_DATA_HOME=$(mktemp -d) LC_ALL=en_US.UTF-8 "$app" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT

win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tarvenzo$' | head -n 1)
[ -n "$win" ] || { echo "FAIL: no Tarvenzo window mapped"; exit 1; }

size=$(xwininfo -id "$win" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = "212x261" ] || fail "window is $size, not 212x261"

# Docks tie the window to its launcher by WM_CLASS: the desktop entry names the same class.
class=$(xprop -id "$win" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
wmclass=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$class" ] && [ "$class" = "$wmclass" ] ||
    fail "WM_CLASS class is '$class', the desktop entry's StartupWMClass '$wmclass'"

hints=$(xprop -id "$win" WM_NORMAL_HINTS)
grep -q "minimum size: 212 by 261" <<<"$hints" || fail "no fixed minimum size: $hints"
grep -q "maximum size: 212 by 261" <<<"$hints" || fail "no fixed maximum size: $hints"

readout() { import -window "$win" -crop 200x25+6+3 +repage rgb:- | md5sum; }
before=$(readout)
xdotool mousemove --window "$win" 21 119 click 1   # "7"
sleep 0.3
after7=$(readout)
xdotool mousemove --window "$win" 45 47 click 1    # "Euro"
sleep 0.3
afterEuro=$(readout)
[ "$before" != "$after7" ] || fail "clicking 7 did not change the readout"
[ "$after7" != "$afterEuro" ] || fail "clicking Euro did not change the readout (7. to 7)"
# Typed "=" and then "e" at once: the conversion runs "=" again while "=" still shows its
# typed press; afterwards "=" must look as it did before, with the mouse far away.
equals() { import -window "$win" -crop 32x32+133+223 +repage rgb:- | md5sum; }
xdotool mousemove 600 400
sleep 0.2
equalsBefore=$(equals)
xdotool windowfocus --sync "$win"
xdotool type --delay 20 "12+3=e"
sleep 0.5
[ "$(equals)" = "$equalsBefore" ] || fail '"=" stays drawn pressed after typing "12+3=e"'

# With no home page set (the default build), the picture opens the About box, once for a
# double click.
xdotool mousemove --window "$win" 105 45 click --repeat 2 --delay 80 1 # double click, picture
sleep 1
opened=$(xdotool search --onlyvisible --name '^About Tarvenzo$' | wc -l)
[ "$opened" -eq 1 ] || fail "a double click on the picture opened $opened About boxes"

kill -0 "$pid" 2>/dev/null || fail "the calculator exited"

[ "$failures" -eq 0 ] && echo "x11: all checks passed"
exit "$failures"
