#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual X server of its own. The server picks a free display itself and
# says which (-displayfd), so tests running side by side never race for one, as `xvfb-run -a`
# can; the command starts once the server is ready to take clients.
# usage: xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG ...]
set -u
screen=$1
shift
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 200); do # the server writes its number once it listens
    [ -s "$work/display" ] && break
    kill -0 $server 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "FAIL: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=:$(head -n 1 "$work/display")
"$@"
