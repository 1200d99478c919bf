// SPDX-License-Identifier: GPL-3.0-or-later
// The "Euro" and "Lire" keys.

#include "keypad.h"

const ExactNumber LirePerEuro = ratioOf(193627, 100);

// Both keys convert the amount the readout then shows in its own currency, so that the two
// displays agree: whole lire for "Euro", cents for "Lire", each rounded half away from zero.

// Presses "=" to finish the calculation in progress; a lone number is no step of the tape.
void Keypad::finishCalculation() {
    conversionEquals_ = true;
    PressOperator(EqualsKey);
    conversionEquals_ = false;
}

void Keypad::ConvertToEuro() {
    finishCalculation();
    const ExactNumber lire(roundedHalfAway(readoutValue()));
    const WholeNumber cents = roundedHalfAway(lire / LirePerEuro, 2);
    if (bitLength(cents) > 63) { // beyond the exact cents count
        report(Warning::TooLarge);
        return;
    }
    const ExactNumber euro = ratioOf(cents, 100);
    record([&] {
        return TapeLine{.kind = TapeKind::Conversion,
                        .amount = lire,
                        .converted = euro,
                        .target = Currency::Euro};
    });
    conversionLine = {Currency::Euro, numberText_.FormatNumber(euro, GroupedCents)};
    showAmount(numberText_.FormatNumber(lire, GroupedWhole));
}

void Keypad::ConvertToLire() {
    finishCalculation();
    const ExactNumber euro = ratioOf(roundedHalfAway(readoutValue(), 2), 100);
    const ExactNumber lire = euro * LirePerEuro;
    if (beyondLargestShown(lire)) {
        report(Warning::TooLarge);
        return;
    }
    // The tape keeps the amounts as shown: the lire to the whole lira.
    record([&] {
        return TapeLine{.kind = TapeKind::Conversion,
                        .amount = euro,
                        .converted = ExactNumber(roundedHalfAway(lire)),
                        .target = Currency::Lire};
    });
    conversionLine = {Currency::Lire, numberText_.FormatNumber(lire, GroupedWhole)};
    showAmount(numberText_.FormatNumber(euro, GroupedDecimals));
}
