#include "currencyconverter.h"

#include <cmath>

CurrencyConverter::CurrencyConverter(Keypad& keypad)
    : keypad_(keypad), pressEquals_([&keypad] { keypad.PressOperator(EqualsKey); }) {}

void CurrencyConverter::ConvertToEuro() {
    pressEquals_();
    const NumberText& text = keypad_.numberText();
    const double lire = text.ParseNumber(keypad_.Readout);
    // Cents through the region's currency text, so the amount is exact from here on.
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
    const double euro = text.ParseNumber(keypad_.Readout);
    const double LireExact = euro * LirePerEuro;
    if (!std::isfinite(LireExact)) {
        keypad_.report(TooLargeMessage);
        return;
    }
    // Whole lire, half away from zero: an amount exactly half way rounds up.
    keypad_.ConversionLine = std::string(LirePrefix) + text.FormatNumber(LireExact, "##,##");
    keypad_.Readout = text.FormatNumber(euro, "##,##.00");
}
