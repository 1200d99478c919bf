#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with a session D-Bus and an accessibility bus of its own, in a process session
# of its own. Whatever the buses start for the command (the AT-SPI registry, services they
# activate) ends with it: nothing outlives the test holding its output open, which left CTest
# waiting out its timeout after every check had passed.
# The command gets its own XDG_RUNTIME_DIR.
# usage: a11ysession.sh COMMAND [ARG ...]
set -u
if [ -z "${TARVENZO_A11Y_SESSION:-}" ]; then
    TARVENZO_A11Y_SESSION=1 setsid dbus-run-session -- bash "$0" "$@" &
    session=$!
    wait $session
    status=$?
    pkill -KILL -s $session 2>/dev/null
    exit $status
fi
# The accessibility bus's socket lives in the runtime folder (else in ~/.cache, where two tests
# side by side would take each other's).
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
log=$(mktemp)
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$log" 2>&1 &
launcher=$!
trap 'kill $launcher 2>/dev/null; rm -rf "$log" "$XDG_RUNTIME_DIR"' EXIT
# The bus is ready once it owns its name; a client asking earlier would have the session bus
# start a second one.
for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && break
    sleep 0.05
done
"$@"
