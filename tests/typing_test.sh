#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fast typing on a real X server loses no key: a fixed random stream of keys, 30 ms apart, with
# Escape, Delete and Backspace among them, typed into the window gives the driver's readout at
# every check along the way.
# usage: typing_test.sh TARVENZO TARVENZO_KEYS
set -u
app=$1 driver=$2
if [ -z "${TARVENZO_TYPING_INNER:-}" ]; then
    exec env TARVENZO_TYPING_INNER=1 bash "$(dirname "$0")/xvfb.sh" 640x480x24 bash "$0" "$@"
fi

# Chunks of keys as xdotool names them and as the driver's words, from a fixed seed. No "/":
# a division by zero would open a box that takes the keys after it.
chunks=$(python3 - <<'PY'
import random
keys = [(str(d), str(d)) for d in range(10)] * 3 + [
    ("plus", "+"), ("minus", "-"), ("asterisk", "X"), ("equal", "="), ("period", "."),
    ("percent", "%"), ("e", "Euro"), ("l", "Lire"), ("Escape", "C"), ("Delete", "CE"),
    ("BackSpace", "BS")] * 2
rng = random.Random(2026)
for _ in range(12):
    chunk = [rng.choice(keys) for _ in range(80)]
    print(" ".join(k for k, _ in chunk) + "\t" + " ".join(w for _, w in chunk))
PY
)

export XDG_DATA_HOME=$(mktemp -d) HOME=$(mktemp -d)
LC_ALL=en_US.UTF-8 "$app" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$XDG_DATA_HOME" "$HOME"' EXIT
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tarvenzo$' | head -n 1)
[ -n "$win" ] || { echo "FAIL: no Tarvenzo window mapped"; exit 1; }
xdotool windowfocus --sync "$win"

failures=0
words=""
while IFS=$'\t' read -r names chunk; do
    words="$words $chunk"
    # shellcheck disable=SC2086 # one argument a key
    xdotool key --delay 30 $names
    # shellcheck disable=SC2086
    expected=$("$driver" --locale en_US --final $words | cut -f2)
    if grep -q '^!' < <("$driver" --locale en_US $words); then
        echo "FAIL: the stream raises a warning; choose another seed"
        exit 1
    fi
    shown=""
    for _ in $(seq 50); do # the keys typed are in the queue: wait for them to be taken
        printf '' | xclip -selection clipboard
        xdotool key ctrl+c
        shown=$(xclip -o -selection clipboard 2>/dev/null)
        [ "$shown" = "$expected" ] && break
        sleep 0.1
    done
    [ "$shown" = "$expected" ] || { echo "FAIL: after$words: window '$shown', driver '$expected'"; failures=$((failures + 1)); break; }
done <<<"$chunks"
kill -0 "$pid" 2>/dev/null || { echo "FAIL: the calculator exited"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "typing: $(wc -w <<<"$words") keys, as the driver has them"
exit "$failures"
