#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The kept tape on Windows: two drivers append to %LOCALAPPDATA%\Tarvenzo\tape.txt at once,
# through compactions (a rename over the file the other is about to write to), and each one's
# kept lines are the newest it wrote, in order, none twice, none missing.
# usage: keep_test.sh TARVENZO_KEYS_EXE   (WINEPREFIX set by the caller)
set -u
keys=$1
home=$(find "$WINEPREFIX/drive_c/users" -maxdepth 1 -mindepth 1 -type d ! -name Public | head -n 1)
kept="$home/AppData/Local/Tarvenzo"
trap 'rm -rf "$kept"' EXIT
rm -rf "$kept"
# A tape of 14,000 lines to start from, so that each writer soon finds the file past 15,000
# lines and compacts it while the other writes; then each adds its own numbers, 10001 + ...
mkdir -p "$kept"
python3 - "$kept/tape.txt" <<'PYTHON'
import sys, zlib
with open(sys.argv[1], "w", newline="\n") as tape:
    for n in range(14000):
        text = f"T2\toperand\tadd\t{100000 + n}/1\t0/1\tnone\tdivide-by-zero"
        tape.write(f"{text}\t{zlib.crc32(text.encode()):08x}\n")
PYTHON
for writer in 1 2; do
    seq $((writer * 10000 + 1)) $((writer * 10000 + 3000)) | sed 's/[0-9]/& /g; s/$/+/' |
        wine "$keys" --keep --final --locale en-US >/dev/null 2>&1 &
done
wait
wineserver -w
python3 - "$kept/tape.txt" <<'PYTHON'
import sys
numbers = {1: [], 2: []}
records = 0
for line in open(sys.argv[1], encoding="utf-8"):
    records += 1
    fields = line.split("\t")
    if fields[1] == "operand":
        n = int(fields[3].split("/")[0])
        numbers.setdefault(n // 10000, []).append(n % 10000)
failed = 0
for writer in (1, 2):
    mine = numbers[writer]
    expected = list(range(3001 - len(mine), 3001))
    if not mine or mine != expected:
        print(f"FAIL writer {writer}: kept {len(mine)} lines, not its newest in a row")
        failed += 1
    else:
        print(f"ok writer {writer}: its newest {len(mine)} lines, in a row")
if records >= 20000:
    print(f"FAIL the file was never compacted: {records} lines")
    failed += 1
print(f"{3 - failed} passed, {failed} failed ({records} lines in the file)")
sys.exit(1 if failed else 0)
PYTHON
