#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the Windows window under Wine, beside Wine's own Notepad in the same run: the time
# from CreateProcess to a visible window, 15 starts of each taken in turn, medians. Also the
# installer's and the zip's sizes. usage: bench/windows_startup.sh [build-windows]
set -eu
build=$(realpath "${1:-build-windows}")
if [ -z "${TARVENZO_BENCH_INNER:-}" ]; then
    exec env TARVENZO_BENCH_INNER=1 xvfb-run -a -s "-screen 0 800x600x24" bash "$0" "$build"
fi
export WINEPREFIX=$build/wineprefix-bench WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1
steps=()
for _ in $(seq 15); do
    steps+=("launch:TarvenzoCalculator $build/winwindow/tarvenzo.exe" "launch:Notepad notepad.exe")
done
# A first start of each, not counted, brings the files into the cache.
out=$(printf '%s\n' "launch:TarvenzoCalculator $build/winwindow/tarvenzo.exe" \
    "launch:Notepad notepad.exe" "${steps[@]}" | wine "$build/tests/winprobe.exe" | tr -d '\r')
wineserver -k || true
rm -rf "$WINEPREFIX"
median() { grep "launched $1 " | tail -n +2 | awk '{print $4}' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "Tarvenzo: median $(median TarvenzoCalculator <<<"$out") ms to its window (15 starts)"
echo "Notepad:  median $(median Notepad <<<"$out") ms to its window (15 starts)"
for file in "$build"/tarvenzo-*-setup.exe "$build"/tarvenzo-*.zip; do
    echo "$(basename "$file"): $(stat -c %s "$file") bytes"
done
