#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions from launch to the first window's map request (callgrind, which does not drift as
# wall time does), for the calculator, an empty Qt window of the same size and that window with
# one line of text. Prints a Markdown table.
# Usage: bench/startup_instructions.sh BUILD_DIR
set -eu
build=$(realpath "${1:-build}")
if [ -z "${TARVENZO_STARTUP_INNER:-}" ]; then
    exec env TARVENZO_STARTUP_INNER=1 xvfb-run -a -s "-screen 0 640x480x24" bash "$0" "$build"
fi
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/mapexit.so" "$(dirname "$0")/mapexit.c"
count() {
    LD_PRELOAD="$work/mapexit.so" XDG_DATA_HOME="$work/data" \
        valgrind --tool=callgrind --callgrind-out-file="$work/out" "$@" >/dev/null 2>&1 || true
    awk '/^(summary|totals):/ {print $2; exit}' "$work/out"
}
empty=$(count "$build/bench/qt_empty_window")
echo "| program | instructions to the map request (millions) | vs empty window |"
echo "|---|---|---|"
for name in tarvenzo qt_empty_window qt_text_window; do
    case $name in
    tarvenzo) n=$(count "$build/app/tarvenzo") ;;
    qt_empty_window) n=$empty ;;
    qt_text_window) n=$(count "$build/bench/qt_empty_window" --text) ;;
    esac
    awk -v n="$n" -v e="$empty" -v name="$name" 'BEGIN {printf "| %s | %.2f | %.2f |\n", name, n / 1e6, n / e}'
done
