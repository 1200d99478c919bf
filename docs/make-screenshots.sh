#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the real window for the README, made under Xvfb by typing keys: en_US and it_IT
# converting 43.9 euro, scale 2, GNOME's dark style converting a long amount (the dark style
# needs Debian's qt6-gtk-platformtheme), the dated tape beside the window in it_IT, and the
# tape's CSV as LibreOffice Calc opens it. Usage: docs/make-screenshots.sh [path/to/tarvenzo]
set -eu
here=$(dirname "$(realpath "$0")")
app=$(realpath "${1:-$here/../build/app/tarvenzo}")
if [ -z "${TARVENZO_SCREENSHOT_INNER:-}" ]; then
    exec env TARVENZO_SCREENSHOT_INNER=1 xvfb-run -a -s "-screen 0 1000x640x24" bash "$0" "$app"
fi
cd "$here"

shot() { # name keys [VAR=value ...]
    local name=$1 keys=$2
    shift 2
    env XDG_DATA_HOME="$(mktemp -d)" "$@" "$app" ${TAPE:+--tape} 2>/dev/null &
    local pid=$!
    local win
    win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tarvenzo$' | head -n 1)
    xdotool windowfocus --sync "$win"
    sleep 0.3
    xdotool type --delay 60 "$keys"
    xdotool mousemove 990 630
    sleep 0.5
    if [ -n "${TAPE:-}" ]; then # the calculator and its tape beside it
        import -window root "screenshot-$name.png"
        convert "screenshot-$name.png" -trim +repage "screenshot-$name.png"
    else
        import -window "$win" "screenshot-$name.png"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

shot en_US "43.9L" LC_ALL=en_US.UTF-8
shot it_IT "43,9L" LC_ALL=it_IT.UTF-8
shot scale2 "43.9L" LC_ALL=en_US.UTF-8 QT_SCALE_FACTOR=2
shot dark "9876543210987654e" LC_ALL=it_IT.UTF-8 QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
TAPE=1 shot tape "12+3=e1000l2*3=" LC_ALL=it_IT.UTF-8

# The same keys' CSV, as a spreadsheet opens it: every cell as written, the amounts numbers.
driver=$(dirname "$app")/../tools/tarvenzo-keys
sheet=$(mktemp -d)
"$driver" --locale it_IT --final --csv "$sheet/nastro.csv" 1 2 + 3 = Euro 1 0 0 0 Lire 2 X 3 = \
    >/dev/null
# Calc's import in Italian (1040), as an Italian user's Calc reads it; its printed page, the top.
soffice -env:UserInstallation="file://$sheet/profile" --headless \
    --infilter="CSV:59,34,76,1,,1040" --convert-to pdf --outdir "$sheet" "$sheet/nastro.csv" \
    >/dev/null 2>&1
pdftoppm -r 110 -png -singlefile "$sheet/nastro.pdf" "$sheet/nastro"
convert "$sheet/nastro.png" -crop 100%x25%+0+0 +repage -trim +repage -bordercolor white \
    -border 8 screenshot-csv.png
rm -rf "$sheet"

# The About box the picture opens when the build names no home page.
about() { # locale
    env XDG_DATA_HOME="$(mktemp -d)" LC_ALL="$1.UTF-8" "$app" 2>/dev/null &
    local pid=$! win box
    win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tarvenzo$' | head -n 1)
    xdotool mousemove --window "$win" 105 45 click 1
    box=$(timeout 20 xdotool search --sync --onlyvisible --name '^(About Tarvenzo|Informazioni su Tarvenzo)$' | head -n 1)
    sleep 0.5
    import -window "$box" "screenshot-about-$1.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
about en_US
about it_IT
