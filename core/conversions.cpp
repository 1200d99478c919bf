// SPDX-License-Identifier: GPL-3.0-or-later
// The "Euro" and "Lire" keys, and conversions between two replaced currencies.

#include "keypad.h"

#include <map>

// Every conversion follows Council Regulation (EC) No 1103/97, Articles 4 and 5: the rate is one
// euro in the currency, used whole both ways (divided by to euro, multiplied by from euro, never
// an inverse); between two replaced currencies the amount goes through the euro; the amount paid
// is rounded to the cent, or to the currency's unit, halves up (away from zero).

ExactNumber rateOf(Currency currency) {
    // Made once from the table's text, which is the regulation's figure exactly.
    static const std::map<Currency, ExactNumber> rates = [] {
        std::map<Currency, ExactNumber> made;
        for (const CurrencyInfo& info : CurrencyTable) {
            const std::size_t point = info.rate.find('.');
            std::string digits(info.rate);
            digits.erase(point, 1);
            made.emplace(info.currency, scaledByPowerOfTen(ExactNumber(wholeFromDigits(digits)),
                                                           -static_cast<std::int64_t>(
                                                               info.rate.size() - point - 1)));
        }
        return made;
    }();
    const auto found = rates.find(currency);
    return found == rates.end() ? ExactNumber(1) : found->second;
}

std::string rateText(Currency currency, const NumberText& region) {
    const CurrencyInfo* info = currencyInfo(currency);
    const int decimals = info ? static_cast<int>(info->rate.size() - info->rate.find('.') - 1) : 0;
    return region.FormatNumber(rateOf(currency), {false, true, 1, decimals > 0, decimals});
}

NumberPattern amountPattern(Currency currency) {
    return currencyDecimals(currency) == 0 ? GroupedWhole : GroupedCents;
}

namespace {

// An amount of a currency rounded to its unit (the euro's cent), exactly.
ExactNumber roundedToUnit(const ExactNumber& value, Currency currency) {
    const int decimals = currencyDecimals(currency);
    return scaledByPowerOfTen(ExactNumber(roundedHalfAway(value, decimals)), -decimals);
}

// The readout shows an amount as the design shows the euro after "Lire" (".30") or the lire
// after "Euro" ("1,936").
NumberPattern readoutPattern(Currency currency) {
    return currencyDecimals(currency) == 0 ? GroupedWhole : GroupedDecimals;
}

} // namespace

// Presses "=" to finish the calculation in progress; a lone number is no step of the tape.
void Keypad::finishCalculation() {
    conversionEquals_ = true;
    PressOperator(EqualsKey);
    conversionEquals_ = false;
}

// Both keys convert the amount the readout then shows in its own currency, so that the two
// displays agree: the chosen currency's unit for "Euro", cents for "Lire", each rounded half away
// from zero.
void Keypad::ConvertToEuro() {
    convert(currency_, Currency::EUR);
}

void Keypad::ConvertToLire() {
    convert(Currency::EUR, currency_);
}

void Keypad::convertTo(Currency target) {
    if (target == currency_ || !currencyInfo(target))
        return;
    convert(currency_, target);
}

void Keypad::convert(Currency source, Currency target) {
    finishCalculation();
    const ExactNumber amount = roundedToUnit(readoutValue(), source);
    // Through the euro, kept exact: the law allows rounding it to three decimals, never fewer.
    const ExactNumber euro = source == Currency::EUR ? amount : amount / rateOf(source);
    const ExactNumber exact = target == Currency::EUR ? euro : euro * rateOf(target);
    if (target == Currency::EUR ? bitLength(roundedHalfAway(exact, 2)) > 63 // the exact cents count
                                : beyondLargestShown(exact)) {
        report(Warning::TooLarge);
        return;
    }
    const ExactNumber converted = roundedToUnit(exact, target);
    record([&] {
        return TapeLine{.kind = TapeKind::Conversion,
                        .amount = amount,
                        .converted = converted,
                        .target = target,
                        .source = source};
    });
    conversionLine = {target, numberText_.FormatNumber(converted, amountPattern(target))};
    showAmount(numberText_.FormatNumber(amount, readoutPattern(source)));
}
