#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows programs need no DLL beyond Windows' own: libstdc++, libgcc and winpthread are
# linked in. usage: imports_test.sh OBJDUMP PROGRAM...
set -u
objdump=$1
shift
windows_own='^(KERNEL32|USER32|GDI32|COMCTL32|COMDLG32|SHELL32|ADVAPI32|msvcrt|api-ms-win-.*)\.dll$'
failures=0
for program in "$@"; do
    imports=$("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p')
    echo "$(basename "$program"): $(echo $imports)"
    foreign=$(grep -Eiv "$windows_own" <<<"$imports")
    if [ -n "$foreign" ]; then
        echo "FAIL $(basename "$program") needs $(echo $foreign)"
        failures=$((failures + 1))
    fi
done
echo "$(($# - failures)) passed, $failures failed"
[ "$failures" = 0 ]
