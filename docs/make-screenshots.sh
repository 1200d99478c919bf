#!/usr/bin/env bash
# Screenshots of the real window for the README, one per region, made under Xvfb by clicking
# "4", "3", ".", "9", "Lire". Usage: docs/make-screenshots.sh [path/to/tarvenzo]
set -eu
here=$(dirname "$(realpath "$0")")
app=$(realpath "${1:-$here/../build/app/tarvenzo}")
if [ -z "${TARVENZO_SCREENSHOT_INNER:-}" ]; then
    exec env TARVENZO_SCREENSHOT_INNER=1 xvfb-run -a -s "-screen 0 640x480x24" bash "$0" "$app"
fi
cd "$here"
for locale in en_US it_IT; do
    LC_ALL=$locale.UTF-8 "$app" &
    pid=$!
    win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tarvenzo$' | head -n 1)
    for xy in "21 159" "101 199" "101 239" "101 119" "165 47"; do # 4 3 . 9 Lire
        xdotool mousemove --window "$win" $xy click 1
        sleep 0.2
    done
    xdotool mousemove --window "$win" 300 300
    sleep 0.3
    import -window "$win" "screenshot-$locale.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
