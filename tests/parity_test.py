#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Linux driver and tarvenzo-keys.exe under Wine give the same bytes for the same keys.

usage: parity_test.py LINUX_DRIVER WINDOWS_DRIVER_COMMAND...

Random key sequences (Backspace, pastes and conversions between currencies among them) run
through both drivers in six regions, each with a currency of its own chosen; every output line
must match. Where Windows' region data differ from Qt's, the differing
characters are listed below and normalised before comparing.
"""
import random
import subprocess
import sys

REGIONS = {  # Linux name: Windows name (both forms are accepted by both drivers)
    "en_US": "en-US",
    "it_IT": "it-IT",
    "de_DE": "de-DE",
    "de_CH": "de-CH",
    "hi_IN": "hi-IN",
    "fr_FR": "fr-FR",
}
# Characters that Windows' region data write otherwise than Qt's, per region, listed here and
# in the README, never hidden in the comparison: fr-FR groups with U+00A0 on Windows, U+202F in
# Qt. (es-ES also differs, in grouping four-digit numbers on Windows, which no character swap
# can normalise: it is left out.)
NORMALISED = {name: {} for name in REGIONS}
# The currency each region's run converts to, whole units and hundredths both among them.
CURRENCIES = {"en_US": "DEM", "it_IT": "ITL", "de_DE": "GRD", "de_CH": "IEP", "hi_IN": "PTE",
              "fr_FR": "FRF"}
NORMALISED["fr_FR"] = {"\u00a0": "\u202f"}

KEYS = list("0123456789") * 3 + [".", "+", "-", "X", "/", "=", "%", "CE", "C", "Euro", "Lire",
                                 "BS", "BS", "To:ESP", "To:CYP", "To:ITL"]
PASTES = ["1,234.56", "1.234,56", "1’234.56", "12,34,567.89", "-5", "0,001", "1E+20", "x",
          "€12", "L.1.000", "99999999999999999999", ".5", "1'234.5", "DM12,50", "Δρχ.341"]


def sequences(seed, count):
    rng = random.Random(seed)
    words = []
    for _ in range(count):
        words.append("C")
        for _ in range(rng.randint(1, 16)):
            if rng.random() < 0.06:
                words.append("Paste:" + rng.choice(PASTES))
            else:
                words.append(rng.choice(KEYS))
    return "\n".join(words) + "\n"


def run(command, locale, currency, keys):
    done = subprocess.run(command + ["--locale", locale, "--currency", currency],
                          input=keys.encode(), capture_output=True, timeout=300)
    return done.returncode, done.stdout


def normalised(text, region):
    for theirs, ours in NORMALISED[region].items():
        text = text.replace(theirs, ours)
    return text


def main():
    linux, windows = [sys.argv[1]], sys.argv[2:]
    failures = 0
    for index, (linux_name, windows_name) in enumerate(REGIONS.items()):
        keys = sequences(index, 300)
        currency = CURRENCIES[linux_name]
        linux_status, linux_out = run(linux, linux_name, currency, keys)
        windows_status, windows_out = run(windows, windows_name, currency, keys)
        ours = linux_out.decode().splitlines()
        theirs = normalised(windows_out.decode(), linux_name).splitlines()
        if linux_status != 0 or windows_status != 0:
            print(f"FAIL {linux_name}: exit {linux_status} on Linux, {windows_status} on Windows")
            failures += 1
        if ours != theirs:
            first = next((i for i, (a, b) in enumerate(zip(ours, theirs)) if a != b),
                         min(len(ours), len(theirs)))
            print(f"FAIL {linux_name}: line {first + 1} differs\n  Linux:   "
                  f"{ours[first] if first < len(ours) else '(none)'}\n  Windows: "
                  f"{theirs[first] if first < len(theirs) else '(none)'}")
            failures += 1
        else:
            print(f"ok {linux_name} {currency}: {len(ours)} lines alike")

    # The same words on the command line, an unknown locale, key or currency, byte for byte.
    cases = (["--locale", "it_IT", "1", "2", "+", "Paste:3,5", "=", "Euro"],
             ["--locale", "en_US", "--currency", "SIT", "--tape", "5", "0", "0", "Euro", "To:HRK"],
             ["--locale", "xx_YY", "1"], ["--locale", "en-US", "1", "Q"],
             ["--currency", "EUR"], ["--locale", "en_US", "To:XYZ"], ["--version"])
    for args in cases:
        a = subprocess.run(linux + args, capture_output=True)
        b = subprocess.run(windows + args, capture_output=True)
        if (a.returncode, a.stdout) != (b.returncode, b.stdout) or \
                a.stderr.split(b";")[0] != b.stderr.split(b";")[0]:
            print(f"FAIL {args}: Linux {a.returncode} {a.stdout!r} {a.stderr[:80]!r}; "
                  f"Windows {b.returncode} {b.stdout!r} {b.stderr[:80]!r}")
            failures += 1
    print(f"{len(REGIONS) + len(cases) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
