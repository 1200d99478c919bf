#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The tape's CSV read back with Python's csv module, as a spreadsheet would, in en_US (",",
decimal point, English words) and it_IT (";", decimal comma, Italian words): every amount equals
the value worked out here with fractions, every digit of it, each conversion has its currencies
and the rate, and each line the time it was given.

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
TIME = "2026-12-13T10:15:30+01:00"
THIRTY = Fraction(123456789012345678901234567890)

HEADERS = {
    "en_US": ["Line", "Time", "Step", "Operator", "Amount", "Currency", "Converted",
              "Converted currency", "Rate", "Warning"],
    "it_IT": ["Riga", "Data e ora", "Passo", "Operatore", "Importo", "Valuta", "Convertito",
              "Valuta convertita", "Cambio", "Avviso"],
}
# English words to each language's.
WORDS = {
    "en_US": {},
    "it_IT": {"Operand": "Operando", "Result": "Risultato", "Conversion": "Conversione",
              "Plus": "Più", "Equals": "Uguale", "Divided by": "Diviso", "Times": "Per",
              "Percent": "Percento", "Minus": "Meno"},
}


def half_away(value, unit):
    scaled = value / unit
    whole = int(abs(scaled) + Fraction(1, 2))
    return (whole if scaled >= 0 else -whole) * unit


# Keys, then the rows' (step, operator, amount, currency, converted, converted currency).
CASES = [
    ("1 2 3 4 . 5 6 + 0 . 0 0 1 = Euro",
     [("Operand", "Plus", Fraction("1234.56"), "", None, ""),
      ("Operand", "Equals", Fraction("0.001"), "", None, ""),
      ("Result", "", Fraction("1234.561"), "", None, ""),
      ("Conversion", "", Fraction(1235), "ITL",
       half_away(Fraction(1235) / RATE, Fraction(1, 100)), "EUR")]),
    ("9 9 9 9 9 9 9 9 9 9 9 9 . 9 9 Lire",
     [("Conversion", "", Fraction("999999999999.99"), "EUR",
       half_away(Fraction("999999999999.99") * RATE, Fraction(1)), "ITL")]),
    ("2 / 8 = X 3 %",
     [("Operand", "Divided by", Fraction(2), "", None, ""),
      ("Operand", "Equals", Fraction(8), "", None, ""),
      ("Result", "", Fraction(1, 4), "", None, ""),
      ("Operand", "Percent", Fraction(3), "", None, "")]),
    # every keyed digit, and a result's with a finite form
    (" ".join(str(THIRTY)) + " . 5 - 0 . 2 5 =",
     [("Operand", "Minus", THIRTY + Fraction(1, 2), "", None, ""),
      ("Operand", "Equals", Fraction(1, 4), "", None, ""),
      ("Result", "", THIRTY + Fraction(1, 4), "", None, "")]),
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
                subprocess.run([keys_program, "--locale", locale, "--final", "--time", TIME,
                                "--csv", file.name] + keys.split(),
                               check=True, capture_output=True)
                raw = open(file.name, "rb").read()
            ok = raw.startswith(b"\xef\xbb\xbf") and raw.endswith(b"\r\n")
            rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline=""),
                                   delimiter=";" if comma else ","))
            ok = ok and rows[0] == HEADERS[locale]
            got = [(row[2], row[3], amount(row[4], comma), row[5], amount(row[6], comma),
                    row[7]) for row in rows[1:]]
            words = WORDS[locale]
            want = [(words.get(step, step), words.get(operator, operator), *rest)
                    for step, operator, *rest in expected]
            ok = ok and got == want
            ok = ok and [row[0] for row in rows[1:]] == [str(n) for n in range(1, len(rows))]
            ok = ok and all(row[1] == TIME for row in rows[1:])
            ok = ok and all(amount(row[8], comma) == (RATE if row[5] else None)
                            for row in rows[1:])
            if ok:
                passes += 1
            else:
                failures += 1
                print(f"FAIL {locale} [{keys}]\n  expected {want}\n  got      {got}\n  {rows}")
    print(f"{passes} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
