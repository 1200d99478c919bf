// SPDX-License-Identifier: GPL-3.0-or-later
#include "currencyconverter.h"

const ExactNumber CurrencyConverter::LirePerEuro(mpz_class(193627), mpz_class(100));

CurrencyConverter::CurrencyConverter(Keypad& keypad) : keypad_(keypad) {}

// Both keys convert the amount the readout then shows in its own currency, so that the two
// displays agree: whole lire for "Euro", cents for "Lire", each rounded half away from zero.

void CurrencyConverter::ConvertToEuro() {
    keypad_.PressOperator(EqualsKey); // finishes the calculation in progress
    const NumberText& text = keypad_.numberText();
    const ExactNumber lire(roundedHalfAway(keypad_.readoutValue()));
    const mpz_class cents = roundedHalfAway(lire / LirePerEuro, 2);
    if (mpz_sizeinbase(cents.get_mpz_t(), 2) > 63) { // beyond the exact cents count
        keypad_.report(TooLargeMessage);
        return;
    }
    keypad_.conversionLine =
        std::string(EuroPrefix) + text.FormatNumber(ExactNumber(cents, 100), "##,##0.00");
    keypad_.showAmount(text.FormatNumber(lire, "##,##"));
}

void CurrencyConverter::ConvertToLire() {
    keypad_.PressOperator(EqualsKey);
    const NumberText& text = keypad_.numberText();
    const ExactNumber euro(roundedHalfAway(keypad_.readoutValue(), 2), 100);
    const ExactNumber lire = euro * LirePerEuro;
    if (beyondLargestShown(lire)) {
        keypad_.report(TooLargeMessage);
        return;
    }
    keypad_.conversionLine = std::string(LirePrefix) + text.FormatNumber(lire, "##,##");
    keypad_.showAmount(text.FormatNumber(euro, "##,##.00"));
}
