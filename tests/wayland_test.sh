#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The calculator as a native Wayland client under Weston's headless backend (no GPU, no screen,
# no X server to fall back to): it connects over Wayland, sets its app id to the desktop entry's
# name and its fixed size, and the screen-reader test's key presses give the same displays.
# usage: wayland_test.sh TARVENZO
set -u
app=$1
here=$(dirname "$(realpath "$0")")
if [ -z "${TARVENZO_WAYLAND_INNER:-}" ]; then
    exec env -u DISPLAY TARVENZO_WAYLAND_INNER=1 bash "$here/a11ysession.sh" bash "$0" "$@"
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
socket=tarvenzo-test-$$
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!
pid=
# No waiting on the way out: the session wrapper ends whatever is left.
trap 'kill $pid $compositor 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "FAIL: weston did not start"; cat "$work/weston.log"; exit 1; }

WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client XDG_DATA_HOME="$work" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=en_US.UTF-8 "$app" --tape 2>"$work/wayland.log" &
pid=$!
timeout -k 5 60 /usr/bin/python3 "$here/atspi_read.py" || failures=$((failures + 1))

grep -q 'set_app_id("org.tarvenzo.Tarvenzo")' "$work/wayland.log" ||
    fail "no Wayland app id org.tarvenzo.Tarvenzo was set"
grep -q 'set_min_size(212, 261)' "$work/wayland.log" && grep -q 'set_max_size(212, 261)' "$work/wayland.log" ||
    fail "the window's fixed size was not given to the compositor"
kill -0 "$pid" 2>/dev/null || fail "the calculator exited"
[ "$failures" = 0 ] && echo "wayland: all checks passed"
exit "$failures"
