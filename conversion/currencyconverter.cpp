// SPDX-License-Identifier: GPL-3.0-or-later
#include "currencyconverter.h"

const ExactNumber CurrencyConverter::LirePerEuro(mpz_class(193627), mpz_class(100));

CurrencyConverter::CurrencyConverter(Keypad& keypad) : keypad_(keypad) {}

void CurrencyConverter::ConvertToEuro() {
    keypad_.PressOperator(EqualsKey); // finishes the calculation in progress
    const NumberText& text = keypad_.numberText();
    const ExactNumber lire = text.ParseNumber(keypad_.Readout);
    // Cents through the region's currency text: one rounding, and an amount exact from here on.
    const std::optional<Decimal> euro = text.ParseDecimal(text.CurrencyText(lire / LirePerEuro, 2));
    if (!euro) {
        keypad_.report(TooLargeMessage);
        return;
    }
    keypad_.conversionLine = std::string(EuroPrefix) + text.FormatNumber(*euro, "##,##0.00");
    keypad_.Readout = text.FormatNumber(lire, "##,##");
}

void CurrencyConverter::ConvertToLire() {
    keypad_.PressOperator(EqualsKey);
    const NumberText& text = keypad_.numberText();
    const ExactNumber euro = text.ParseNumber(keypad_.Readout);
    const ExactNumber lireExact = euro * LirePerEuro;
    if (beyondLargestShown(lireExact)) {
        keypad_.report(TooLargeMessage);
        return;
    }
    // Whole lire, half away from zero: an amount exactly half way rounds up.
    keypad_.conversionLine = std::string(LirePrefix) + text.FormatNumber(lireExact, "##,##");
    keypad_.Readout = text.FormatNumber(euro, "##,##.00");
}
