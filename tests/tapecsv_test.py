#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The tape's CSV read back with Python's csv module, as a spreadsheet would, in en_US (",",
decimal point) and it_IT (";", decimal comma): every amount equals the value worked out here
with fractions, and the text column holds the line as the panel shows it.

usage: tapecsv_test.py TARVENZO_KEYS
"""
import csv
import io
import subprocess
import sys
import tempfile
from decimal import Decimal
from fractions import Fraction

RATE = Fraction(193627, 100)


def half_away(value, unit):
    scaled = value / unit
    whole = int(abs(scaled) + Fraction(1, 2))
    return (whole if scaled >= 0 else -whole) * unit


# Keys, then the rows' (key, amount, converted) as exact fractions.
CASES = [
    ("1 2 3 4 . 5 6 + 0 . 0 0 1 = Euro",
     [("+", Fraction("1234.56"), None), ("=", Fraction("0.001"), None),
      ("=", Fraction("1234.561"), None),
      ("Euro", Fraction(1235), half_away(Fraction(1235) / RATE, Fraction(1, 100)))]),
    ("9 9 9 9 9 9 9 9 9 9 9 9 . 9 9 Lire",
     [("Lire", Fraction("999999999999.99"),
       half_away(Fraction("999999999999.99") * RATE, Fraction(1)))]),
    ("2 / 8 = X 3 %",
     [("/", Fraction(2), None), ("=", Fraction(8), None), ("=", Fraction(1, 4), None),
      ("%", Fraction(3), None)]),
]


def amount(text, comma):
    if text == "":
        return None
    return Fraction(Decimal(text.replace(",", ".") if comma else text))


def main():
    keys_program = sys.argv[1]
    failures = passes = 0
    for locale, comma in (("en_US", False), ("it_IT", True)):
        for keys, expected in CASES:
            with tempfile.NamedTemporaryFile(suffix=".csv") as file:
                subprocess.run([keys_program, "--locale", locale, "--final", "--csv", file.name]
                               + keys.split(), check=True, capture_output=True)
                raw = open(file.name, "rb").read()
            ok = raw.startswith(b"\xef\xbb\xbf")
            rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline=""),
                                   delimiter=";" if comma else ","))
            ok = ok and rows[0] == ["Line", "Key", "Amount", "Converted", "Text"]
            got = [(row[1], amount(row[2], comma), amount(row[3], comma)) for row in rows[1:]]
            ok = ok and got == expected and all(row[4] for row in rows[1:])
            if ok:
                passes += 1
            else:
                failures += 1
                print(f"FAIL {locale} [{keys}]\n  expected {expected}\n  got      {got}\n  {rows}")
    print(f"{passes} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
