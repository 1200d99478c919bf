#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows window under Wine on a virtual X server, driven by winprobe.exe: keys and both
# displays, a warning box closed with Enter, copy and paste through the clipboard, a refused
# paste and its cue, the layout at 96 dpi, Italian under an Italian locale, and the picture
# opening the About box when no home page is set, and Internet Explorer at its absolute path once
# per click when one is.
# usage: window_test.sh PREFIX_BASE PROBE TARVENZO TARVENZO_WITH_HOME_PAGE FAKE_BROWSER
set -u
base=$1 probe=$2 tarvenzo=$3 withHomePage=$4 browser=$5
here=$(dirname "$(realpath "$0")")
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$base"-*
failures=0

# A prefix per locale, made under that locale and waited for before the program starts. Wine
# writes the user's region into a prefix from the locale of each process it starts there: in one
# prefix shared by two locales, a process still starting under the first could write its region
# over the second's, and the window showed Italian words with US numbers.
prefixOf() { echo "$base-${1%%.*}"; }

run() { # locale, steps...
    local locale=$1
    shift
    printf '%s\n' "start:$tarvenzo" "$@" |
        WINEPREFIX=$(prefixOf "$locale") LC_ALL=$locale bash "$here/../xvfb.sh" "${SCREEN:-1024x768x24}" \
            bash -c 'if [ ! -d "$WINEPREFIX" ]; then wineboot --init </dev/null >/dev/null 2>&1; wineserver -w; fi
                     region=$(wine reg query "HKCU\\Control Panel\\International" /v LocaleName </dev/null |
                              tr -d "\r" | awk "/LocaleName/ { print \$3 }")
                     if [ "$region" != "$0" ]; then
                         echo "FAIL the prefix holds the region \"$region\", not $0"; wineserver -w; exit 1
                     fi
                     wine "$1"; status=$?; wineserver -w; exit $status' \
                "$(sed 's/_/-/; s/\..*//' <<<"$locale")" "$probe" || failures=$((failures + 1))
}

long=123456789012345678901234567890123456789012345678901234567890
run en_US.UTF-8 layout focus:'Number(0)' key:Tab focus:'Number(1)' key:Tab focus:'Number(2)' \
    click:'Number(1)' click:'Number(2)' type:+3= readout:15 line:0. type:e readout:15 line:'€ 0.01' \
    type:5/0= box:"Can't divide by zero" type:7 readout:7. \
    key:Escape readout:0. type:1234 key:Back readout:123. key:Delete readout:0. \
    type:1000l readout:1,000.00 line:'L. 1,936,270' \
    clipboard:1,234.5 paste readout:1234.5 copy copied:1234.5 \
    clipboard:abc paste readout:1234.5 tip:'The clipboard holds no number written as 1,234.56' \
    clipboard:$long paste readout:$long. copy copied:$long. \
    close

run it_IT.UTF-8 readout:0, type:1,5X2= readout:3 type:5/0= box:'Impossibile dividere per zero' \
    clipboard:'1.234,5' paste readout:1234,5 type:e line:'€ 0,64' \
    clipboard:x paste tip:'Gli appunti non contengono un numero scritto come 1.234,56' close

# The tape: opened from the displays' menu command and cleared of the runs above, its lines as
# keys come, a double click that reuses an amount, kept across a restart in
# %LOCALAPPDATA%\Tarvenzo, cleared and the clear undone, then cleared for good.
run en_US.UTF-8 command:3 tapeclear tapelines: type:12+3= type:e \
    tapelines:'12 +|3 =|= 15|L. 15 → € 0.01 (1,936.27)' tapereuse:2 readout:15. type:X2= \
    tapelines:'12 +|3 =|= 15|L. 15 → € 0.01 (1,936.27)|15 X|2 =|= 30' close
run en_US.UTF-8 command:3 tapelines:'12 +|3 =|= 15|L. 15 → € 0.01 (1,936.27)|15 X|2 =|= 30' \
    tapeclear tapelines: tapeundo tapelines:'12 +|3 =|= 15|L. 15 → € 0.01 (1,936.27)|15 X|2 =|= 30' \
    tapeclear tapelines: close
run en_US.UTF-8 command:3 tapelines: close
# A date line before each run's lines, never a line itself; Delete takes the chosen lines off, from
# the kept file too, and Ctrl+Z puts them back where they were.
run en_US.UTF-8 command:3 type:1+2= close
run en_US.UTF-8 command:3 type:7+ taperows:'[date]|1 +|2 =|= 3|[date]|7 +' tapeselect:0,2,5 \
    tapedelete taperows:'[date]|1 +|= 3' tapeundo taperows:'[date]|1 +|2 =|= 3|[date]|7 +' \
    tapereuse:2 readout:3. tapeselect:3 tapedelete taperows:'[date]|1 +|2 =|[date]|7 +' close
run en_US.UTF-8 command:3 taperows:'[date]|1 +|2 =|[date]|7 +' tapeclear type:4+ \
    taperows:'[date]|4 +' close
# On a screen with too little room on either side, the calculator moves over rather than the
# tape's buttons running into each other.
SCREEN=800x600x24 run en_US.UTF-8 command:3 tapebuttons close
run en_US.UTF-8 command:3 tapebuttons close

# With no home page set, the picture opens the About box; in Italian too.
run en_US.UTF-8 click:Picture1 boxhas:'1 euro = 1,936.27 lire' close
run it_IT.UTF-8 click:Picture1 boxhas:'Software libero' close

# The design's browser, where it stands: a stand-in records each start.
ie="$(prefixOf en_US)/drive_c/programmi/internet explorer"
mkdir -p "$ie" && cp "$browser" "$ie/iexplore.exe"
tarvenzo=$withHomePage
# The run ends once every process of the prefix has, the browser's included.
run en_US.UTF-8 click:Picture1 close
opened=$(tr -d '\r' <"$ie/opened.txt" 2>/dev/null)
if [ "$opened" != "$TARVENZO_HOME_PAGE" ]; then
    echo "FAIL the picture opened: '${opened}', expected '$TARVENZO_HOME_PAGE' once"
    failures=$((failures + 1))
else
    echo "ok the picture opened $opened once"
fi
rm -rf "$base"-*
echo "$((11 - failures)) passed, $failures failed"
[ "$failures" = 0 ]
