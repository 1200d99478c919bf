// SPDX-License-Identifier: GPL-3.0-or-later
// The "Euro" and "Lire" keys.

#include "keypad.h"

const ExactNumber LirePerEuro(mpz_class(193627), mpz_class(100));

// Both keys convert the amount the readout then shows in its own currency, so that the two
// displays agree: whole lire for "Euro", cents for "Lire", each rounded half away from zero.

void Keypad::ConvertToEuro() {
    PressOperator(EqualsKey); // finishes the calculation in progress
    const ExactNumber lire(roundedHalfAway(readoutValue()));
    const mpz_class cents = roundedHalfAway(lire / LirePerEuro, 2);
    if (mpz_sizeinbase(cents.get_mpz_t(), 2) > 63) { // beyond the exact cents count
        report(Warning::TooLarge);
        return;
    }
    ExactNumber euro(cents, mpz_class(100));
    euro.canonicalize();
    conversionLine = {Currency::Euro, numberText_.FormatNumber(euro, GroupedCents)};
    showAmount(numberText_.FormatNumber(lire, GroupedWhole));
}

void Keypad::ConvertToLire() {
    PressOperator(EqualsKey);
    ExactNumber euro(roundedHalfAway(readoutValue(), 2), mpz_class(100));
    euro.canonicalize();
    const ExactNumber lire = euro * LirePerEuro;
    if (beyondLargestShown(lire)) {
        report(Warning::TooLarge);
        return;
    }
    conversionLine = {Currency::Lire, numberText_.FormatNumber(lire, GroupedWhole)};
    showAmount(numberText_.FormatNumber(euro, GroupedDecimals));
}
