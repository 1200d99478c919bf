#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The calculator on the real accessibility bus: a session D-Bus, the AT-SPI bus, an X server,
# and a reader using pyatspi, as Orca would.
set -u
app=$1
here=$(dirname "$(realpath "$0")")
if [ -z "${TARVENZO_ATSPI_INNER:-}" ]; then
    exec env TARVENZO_ATSPI_INNER=1 dbus-run-session -- \
        bash "$(dirname "$0")/xvfb.sh" 640x480x24 bash "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
sleep 0.5
XDG_DATA_HOME=$(mktemp -d) QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=en_US.UTF-8 \
    "$app" --tape 2>/dev/null &
pid=$!
trap 'kill $pid $bus 2>/dev/null; wait $pid $bus 2>/dev/null' EXIT
/usr/bin/python3 "$here/atspi_read.py"
