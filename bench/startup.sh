#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time (launch to the window mapped), proportional memory once settled (PSS) and peak
# resident memory of the calculator, beside programs that are not calculators, as floors: an
# empty Qt Widgets window of the same size (the toolkit's own cost, which the ratios divide by),
# the same window with one line of bold text (adding the cost of fonts), and xmessage (a small Xt
# program). Median of RUNS runs each, under Xvfb. Prints a Markdown table.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -eu
build=$(realpath "${1:-build}")
runs=${2:-7}
if [ -z "${TARVENZO_STARTUP_INNER:-}" ]; then
    exec env TARVENZO_STARTUP_INNER=1 xvfb-run -a -s "-screen 0 640x480x24" bash "$0" "$build" "$runs"
fi
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One launch: microseconds to the first window mapped on the screen, PSS once it has settled and
# peak RSS, both in KiB. PSS shares each library's pages among the processes mapping it, so it
# counts what this program adds to the machine; RSS counts every shared page in full.
measure() {
    coproc EVENTS { exec stdbuf -oL xev -root -event substructure; }
    sleep 0.3 # xev is listening
    local start mapped line
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/rss" "$@" >/dev/null 2>&1 &
    local pid=$!
    mapped=""
    while read -r -t 20 line <&"${EVENTS[0]}"; do
        if [[ $line == MapNotify* ]]; then
            mapped=$(date +%s%N)
            break
        fi
    done
    sleep 0.5 # painted and settled
    local program pss=0
    program=$(pgrep -P "$pid" | head -n 1) || true
    [ -z "$program" ] || pss=$(awk '/^Pss:/ {print $2}' "/proc/$program/smaps_rollup" 2>/dev/null) || true
    pkill -TERM -P "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    kill "$EVENTS_PID" 2>/dev/null || true
    wait "$EVENTS_PID" 2>/dev/null || true
    [ -n "$mapped" ] || { echo "no window mapped: $*" >&2; exit 1; }
    echo "$(((mapped - start) / 1000)) $(tail -n 1 "$work/rss") ${pss:-0}"
}

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# A full tape (the 10,000 lines kept) and the largest file read (64 MiB), beside an empty one:
# the tape is read on a thread of its own while the window starts.
mkdir -p "$work/empty" "$work/full/tarvenzo" "$work/largest/tarvenzo"
python3 - "$work/full/tarvenzo/tape.txt" "$work/largest/tarvenzo/tape.txt" <<'PYTHON'
import sys, zlib
def line(i):
    text = f"T2\toperand\tadd\t{1234567 + i}/1\t0/1\tnone\tdivide-by-zero"
    return f"{text}\t{zlib.crc32(text.encode()):08x}\n"
with open(sys.argv[1], "w") as tape:
    tape.writelines(line(i) for i in range(10000))
with open(sys.argv[2], "w") as tape:
    size, i = 0, 0
    while size + len(line(i)) <= 64 << 20:
        tape.write(line(i))
        size, i = size + len(line(i)), i + 1
PYTHON
cp "$work/largest/tarvenzo/tape.txt" "$work/largest.txt"

declare -A startMs rssMb pssMb command
programs=(tarvenzo tarvenzo_full_tape tarvenzo_64mib_tape qt_empty_window qt_text_window xmessage)
command[tarvenzo]="env XDG_DATA_HOME=$work/empty $build/app/tarvenzo"
command[tarvenzo_full_tape]="env XDG_DATA_HOME=$work/full $build/app/tarvenzo"
command[tarvenzo_64mib_tape]="env XDG_DATA_HOME=$work/largest $build/app/tarvenzo"
command[qt_empty_window]="$build/bench/qt_empty_window"
command[qt_text_window]="$build/bench/qt_empty_window --text"
command[xmessage]="xmessage -center Tarvenzo-start-up-floor"
# Run by run, each program in turn, so that the machine's drift falls on all of them alike.
for _ in $(seq "$runs"); do
    for name in "${programs[@]}"; do
        read -ra cmd <<<"${command[$name]}"
        # The first line kept compacts the largest file: each run starts from it again.
        cp "$work/largest.txt" "$work/largest/tarvenzo/tape.txt"
        measure "${cmd[@]}" >>"$work/samples-$name"
    done
done
for name in "${programs[@]}"; do
    startMs[$name]=$(awk '{print $1 / 1000}' "$work/samples-$name" | median)
    rssMb[$name]=$(awk '{print $2 / 1024}' "$work/samples-$name" | median)
    pssMb[$name]=$(awk '{print $3 / 1024}' "$work/samples-$name" | median)
done

echo "| program | start-up to mapped window (ms, median of $runs) | PSS settled (MiB, median) | peak RSS (MiB, median) | start-up vs empty window | PSS vs empty window |"
echo "|---|---|---|---|---|---|"
for name in "${programs[@]}"; do
    awk -v n="$name" -v t="${startMs[$name]}" -v p="${pssMb[$name]}" -v m="${rssMb[$name]}" \
        -v t0="${startMs[qt_empty_window]}" -v p0="${pssMb[qt_empty_window]}" \
        'BEGIN {printf "| %s | %.1f | %.1f | %.1f | %.2f | %.2f |\n", n, t, p, m, t / t0, p / p0}'
done
