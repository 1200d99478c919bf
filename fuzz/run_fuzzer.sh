#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzz target for FUZZ_SECONDS (default 10) from the committed seeds, keeping the units
# it finds out of the source tree. Fails on any finding.
set -u
fuzzer=$(realpath "$1")
seeds=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cd "$work"
"$fuzzer" -max_total_time="${FUZZ_SECONDS:-10}" -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 "$work/corpus" "$seeds" 2>"$work/log"
status=$?
grep -E "^(stat::number_of_executed_units|stat::new_units_added|Done)" "$work/log"
if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/log"
    ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null
fi
exit "$status"
