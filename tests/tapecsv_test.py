#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The tape's CSV read back with Python's csv module, as a spreadsheet would, in en_US (",",
decimal point, English words) and it_IT (";", decimal comma, Italian words): every amount equals
the value worked out here with fractions, every digit of it, each conversion has its currencies
and their rates (between two replaced currencies both, and the euro amount between them), and
each line the time it was given.

usage: tapecsv_test.py TARVENZO_KEYS
"""
import csv
import io
import subprocess
import sys
import tempfile
from decimal import Decimal
from fractions import Fraction

RATES = {"ITL": Fraction("1936.27"), "DEM": Fraction("1.95583"), "FRF": Fraction("6.55957"),
         "GRD": Fraction("340.750")}
RATE = RATES["ITL"]
TIME = "2026-12-13T10:15:30+01:00"
THIRTY = Fraction(123456789012345678901234567890)

HEADERS = {
    "en_US": ["Line", "Time", "Step", "Operator", "Amount", "Currency", "Converted",
              "Converted currency", "Rate", "Converted currency rate", "Euro between", "Warning"],
    "it_IT": ["Riga", "Data e ora", "Passo", "Operatore", "Importo", "Valuta", "Convertito",
              "Valuta convertita", "Cambio", "Cambio della valuta convertita", "Euro intermedi",
              "Avviso"],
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
      ("Operand", "Times", Fraction(1, 4), "", None, ""),
      ("Operand", "Percent", Fraction(3), "", None, "")]),
    # every keyed digit, and a result's with a finite form
    (" ".join(str(THIRTY)) + " . 5 - 0 . 2 5 =",
     [("Operand", "Minus", THIRTY + Fraction(1, 2), "", None, ""),
      ("Operand", "Equals", Fraction(1, 4), "", None, ""),
      ("Result", "", THIRTY + Fraction(1, 4), "", None, "")]),
    # other currencies, each to its own unit, and between two through the exact euro
    ("--currency DEM 1 0 0 Euro To:FRF",
     [("Conversion", "", Fraction(100), "DEM", Fraction("51.13"), "EUR"),
      ("Conversion", "", Fraction(100), "DEM",
       half_away(100 / RATES["DEM"] * RATES["FRF"], Fraction(1, 100)), "FRF")]),
    ("--currency GRD 1 0 0 Lire",
     [("Conversion", "", Fraction(100), "EUR", Fraction(34075), "GRD")]),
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
            for row in rows[1:]:
                between = row[5] not in ("", "EUR") and row[7] != "EUR"
                national = row[7] if row[5] == "EUR" else row[5]
                ok = ok and amount(row[8], comma) == RATES.get(national)
                ok = ok and amount(row[9], comma) == (RATES[row[7]] if between else None)
                # the euro between them, to the 15 digits of a value with no finite form
                euro = amount(row[10], comma)
                ok = ok and (euro is None if not between else
                             abs(euro - amount(row[4], comma) / RATES[row[5]]) < Fraction(1, 10**12))
            if ok:
                passes += 1
            else:
                failures += 1
                print(f"FAIL {locale} [{keys}]\n  expected {want}\n  got      {got}\n  {rows}")
    print(f"{passes} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
