#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started with no display, the calculator says so in one line and exits with status 1.
set -u
app=$1
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" 2>&1 >/dev/null); status=$?
failures=0
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, not 1"; failures=1; }
[ "$err" = "tarvenzo: no display found: set DISPLAY to an X server, or WAYLAND_DISPLAY to a Wayland compositor" ] ||
    { printf 'FAIL: said\n%s\n' "$err"; failures=1; }
err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 "$app" 2>&1 >/dev/null); status=$?
[ "$status" -eq 1 ] || { echo "FAIL: unreachable display: exit status $status, not 1"; failures=1; }
[ "$err" = "tarvenzo: cannot open the display DISPLAY=:987: no server answers there" ] ||
    { printf 'FAIL: unreachable display: said\n%s\n' "$err"; failures=1; }
for option in --help --version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$app" "$option" 2>&1); status=$?
    [ "$status" -eq 0 ] && [ -n "$out" ] || { echo "FAIL: $option: status $status"; failures=1; }
done
"$app" --version | grep -Eqx 'tarvenzo [0-9]+\.[0-9]+\.[0-9]+' || { echo "FAIL: --version"; failures=1; }
[ "$failures" -eq 0 ] && echo "no display: all checks passed"
exit "$failures"
