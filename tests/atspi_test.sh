#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The calculator on the real accessibility bus: a session D-Bus, the AT-SPI bus, an X server,
# and a reader using pyatspi, as Orca would.
set -u
app=$1
here=$(dirname "$(realpath "$0")")
if [ -z "${TARVENZO_ATSPI_INNER:-}" ]; then
    exec env TARVENZO_ATSPI_INNER=1 bash "$here/a11ysession.sh" \
        bash "$here/xvfb.sh" 640x480x24 bash "$0" "$@"
fi
work=$(mktemp -d)
XDG_DATA_HOME="$work" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=en_US.UTF-8 \
    "$app" --tape >"$work/app.log" 2>&1 &
pid=$!
# No waiting on the way out: the session wrapper ends whatever is left.
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
timeout -k 5 60 /usr/bin/python3 "$here/atspi_read.py"
status=$?
[ $status = 124 ] && echo "FAIL: the reader got no answer within a minute"
exit $status
