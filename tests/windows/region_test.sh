#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows regions, in a prefix of their own whose user (en-US) has changed the decimal and group
# separators and the grouping (one group of three, "3") in the Control Panel: the user's settings
# take the changes, a named locale is that locale's own defaults, even when it is the user's.
# usage: region_test.sh PREFIX_DIR TARVENZO_KEYS_EXE
set -u
prefix=$1 keys=$2
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=en_US.UTF-8
rm -rf "$prefix"
trap 'wineserver -k 2>/dev/null; rm -rf "$prefix"' EXIT
wineboot --init </dev/null >/dev/null 2>&1
wineserver -w
for setting in 'sDecimal ,' 'sThousand .' 'sGrouping 3'; do
    read -r name value <<<"$setting"
    wine reg add 'HKCU\Control Panel\International' /v "$name" /d "$value" /f </dev/null >/dev/null 2>&1
done
wineserver -w
failures=0 checks=0
check() { # name, expected, actual
    checks=$((checks + 1))
    if [ "$2" != "$3" ]; then
        printf 'FAIL %s: expected "%s", got "%s"\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    else
        printf 'ok %s\n' "$1"
    fi
}
tab=$'\t'
check "the user's settings, with their changes" "=${tab}1235,5${tab}0." \
    "$(wine "$keys" --final 1 2 3 4 . 5 + 1 = 2>/dev/null </dev/null)"
check "a named locale, its own defaults" "=${tab}1235.5${tab}0." \
    "$(wine "$keys" --locale en_US --final 1 2 3 4 . 5 + 1 = 2>/dev/null </dev/null)"
check "the user's grouping: one group of three" "Euro${tab}1234567.890${tab}€ 637.601,10" \
    "$(wine "$keys" --final 1 2 3 4 5 6 7 8 9 0 Euro 2>/dev/null </dev/null)"
check "a named locale's grouping: threes" "Euro${tab}1,234,567,890${tab}€ 637,601.10" \
    "$(wine "$keys" --locale en_US --final 1 2 3 4 5 6 7 8 9 0 Euro 2>/dev/null </dev/null)"
for name in C POSIX C.UTF-8; do
    check "locale $name writes no groups" "Euro${tab}1234567${tab}€ 637.60" \
        "$(wine "$keys" --locale "$name" --final 1 2 3 4 5 6 7 Euro 2>/dev/null </dev/null)"
done
echo "$((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
