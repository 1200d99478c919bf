#include "currencyconverter.h"

const ExactNumber CurrencyConverter::LirePerEuro(mpz_class(193627), mpz_class(100));

CurrencyConverter::CurrencyConverter(Keypad& keypad)
    : keypad_(keypad), pressEquals_([&keypad] { keypad.PressOperator(EqualsKey); }) {}

void CurrencyConverter::ConvertToEuro() {
    pressEquals_();
    const NumberText& text = keypad_.numberText();
    const ExactNumber lire = text.ParseNumber(keypad_.Readout);
    // Cents through the region's currency text: one rounding, and an amount exact from here on.
    const std::optional<Decimal> euro = text.ParseDecimal(text.CurrencyText(lire / LirePerEuro, 2));
    if (!euro) {
        keypad_.report(TooLargeMessage);
        return;
    }
    keypad_.ConversionLine = std::string(EuroPrefix) + text.FormatNumber(*euro, "##,##0.00");
    keypad_.Readout = text.FormatNumber(lire, "##,##");
}

void CurrencyConverter::ConvertToLire() {
    pressEquals_();
    const NumberText& text = keypad_.numberText();
    const ExactNumber euro = text.ParseNumber(keypad_.Readout);
    const ExactNumber lireExact = euro * LirePerEuro;
    if (beyondLargestShown(lireExact)) {
        keypad_.report(TooLargeMessage);
        return;
    }
    // Whole lire, half away from zero: an amount exactly half way rounds up.
    keypad_.ConversionLine = std::string(LirePrefix) + text.FormatNumber(lireExact, "##,##");
    keypad_.Readout = text.FormatNumber(euro, "##,##.00");
}
