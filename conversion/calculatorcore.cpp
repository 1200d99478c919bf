// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculatorcore.h"

#include "paste.h"

// converter_ is built holding a reference to keypad_; keypad_ is declared first, so it is fully
// built before the converter binds to it.
CalculatorCore::CalculatorCore(NumberText region)
    : keypad_(std::move(region)), converter_(keypad_) {
    keypad_.Reset();
}

bool CalculatorCore::press(const KeyInfo& key) {
    switch (key.action) {
    case KeyAction::Digit:
        // A digit the number cannot take is turned away here, before PressDigit runs, so the
        // keypad stays as it was and the caller gets false; every other key is run and reports
        // true.
        if (!keypad_.takesDigit(key.index))
            return false;
        keypad_.PressDigit(key.index);
        break;
    case KeyAction::Decimal:
        keypad_.PressDecimal();
        break;
    case KeyAction::Operator:
        keypad_.PressOperator(key.index);
        break;
    case KeyAction::Percent:
        keypad_.PressPercent();
        break;
    case KeyAction::ClearEntry:
        keypad_.ClearEntry();
        break;
    case KeyAction::ClearAll:
        keypad_.ClearAll();
        break;
    case KeyAction::ToEuro:
        converter_.ConvertToEuro();
        break;
    case KeyAction::ToLire:
        converter_.ConvertToLire();
        break;
    }
    return true;
}

bool CalculatorCore::paste(std::string_view text) {
    return pasteNumber(keypad_, text);
}
