/*
 * Sends one key of the key table to the keypad or, for "Euro" and "Lire", to the converter, which
 * presses "=" itself first. Digits go straight to PressDigit without a takesDigit check, and
 * nothing is returned to tell whether a key was taken.
 */
#include "presskey.h"

void pressKey(const KeyInfo& key, Keypad& keypad, CurrencyConverter& converter) {
    switch (key.action) {
    case KeyAction::Digit:
        keypad.PressDigit(key.index);
        break;
    case KeyAction::Decimal:
        keypad.PressDecimal();
        break;
    case KeyAction::Operator:
        keypad.PressOperator(key.index);
        break;
    case KeyAction::Percent:
        keypad.PressPercent();
        break;
    case KeyAction::ClearEntry:
        keypad.ClearEntry();
        break;
    case KeyAction::ClearAll:
        keypad.ClearAll();
        break;
    case KeyAction::ToEuro:
        converter.ConvertToEuro();
        break;
    case KeyAction::ToLire:
        converter.ConvertToLire();
        break;
    }
}
