#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The tape's CSV as LibreOffice Calc opens it: written by the driver for en_US, it_IT and de_CH,
imported by soffice with the region's language, formulas evaluated, both with and without
"detect special numbers" (which reads percents and dates as Excel does), and saved as flat ODF.
Every text cell must come back as written and as text, every amount as a number equal to the
file's.

usage: tapecsv_libreoffice_test.py TARVENZO_KEYS SOFFICE
"""
import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from decimal import Decimal
from fractions import Fraction

KEYS = ("3 + 3 = 1 / 3 = 0 . 2 - 1 0 % = - 1 2 . 5 0 X 2 = 5 / 0 = CE C 1 0 0 0 Euro "
        "2 . 5 Lire 1 0 0 0 0 0 To:DEM").split()
TIME = "2026-12-13T10:15:30+01:00"
# Locale, LibreOffice's language id, field separator.
REGIONS = [("en_US", 1033, ","), ("it_IT", 1040, ";"), ("de_CH", 2055, ",")]
NUMERIC = {0, 4, 6, 8, 9, 10}  # line, amount, converted, the rates, the euro between

TABLE = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
OFFICE = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"
TEXT = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"


def sheet_cells(fods):
    """The first sheet's rows: each cell's (type, value, shown text, formula), or None."""
    rows = []
    for row in ElementTree.parse(fods).getroot().iter(TABLE + "table-row"):
        cells = []
        for cell in row:
            repeated = min(int(cell.get(TABLE + "number-columns-repeated", "1")), 16)
            kind = cell.get(OFFICE + "value-type")
            shown = "\n".join("".join(p.itertext()) for p in cell.iter(TEXT + "p"))
            value = (kind, cell.get(OFFICE + "value"), shown, cell.get(TABLE + "formula"))
            cells += [value if kind or value[3] else None] * repeated
        while cells and cells[-1] is None:
            cells.pop()
        if cells:
            rows.append(cells)
    return rows


def main():
    keys_program, soffice = sys.argv[1:3]
    work = tempfile.mkdtemp(prefix="tarvenzo-lo-")
    failures = []
    try:
        profile = "file://" + os.path.join(work, "profile")
        for locale, language, separator in REGIONS:
            path = os.path.join(work, locale + ".csv")
            subprocess.run([keys_program, "--locale", locale, "--final", "--time", TIME,
                            "--csv", path] + KEYS, check=True, capture_output=True)
            raw = open(path, "rb").read().decode("utf-8-sig")
            written = list(csv.reader(io.StringIO(raw, newline=""), delimiter=separator))
            comma = separator == ";"
            for special in ("false", "true"):
                # separator, quote, UTF-8, from line 1, standard columns, language, quoted
                # fields not forced to text, special numbers, -, -, no trimming, -, formulas
                options = f"{ord(separator)},34,76,1,,{language},false,{special},false,false," \
                          "false,-1,true"
                out = os.path.join(work, f"{locale}-{special}")
                subprocess.run([soffice, "-env:UserInstallation=" + profile, "--headless",
                                "--infilter=CSV:" + options, "--convert-to", "fods",
                                "--outdir", out, path],
                               check=True, capture_output=True, timeout=240)
                read = sheet_cells(os.path.join(out, locale + ".fods"))
                where = f"{locale}, special numbers {special}"
                if len(read) != len(written):
                    failures.append(f"{where}: {len(read)} rows, not {len(written)}")
                    continue
                for number, (mine, theirs) in enumerate(zip(written, read)):
                    theirs = theirs + [None] * (len(mine) - len(theirs))
                    for column, (text, cell) in enumerate(zip(mine, theirs)):
                        spot = f"{where}, row {number + 1}, column {column + 1} {text!r}"
                        if text == "":
                            if cell is not None:
                                failures.append(f"{spot}: became {cell}")
                        elif number > 0 and column in NUMERIC:
                            exact = Fraction(Decimal(text.replace(",", ".") if comma else text))
                            if cell is None or cell[0] != "float" or cell[3] or \
                                    Fraction(Decimal(cell[1])) != exact:
                                failures.append(f"{spot}: not the number, {cell}")
                        elif cell is None or cell[0] != "string" or cell[3] or cell[2] != text:
                            failures.append(f"{spot}: not shown as written, {cell}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("FAIL", failure)
    print(f"{len(REGIONS) * 2} imports, {len(failures)} cells wrong")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
