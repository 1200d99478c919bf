// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

// What the core tells its front ends, typed: each front end owns the words and marks it shows.

// A warning the calculator raises; the keys go on working after it.
enum class Warning { DivideByZero, TooLarge };

// A warning in the front end's words, for the tape and its exports.
using WarningWords = std::function<std::string(Warning)>;

// The currency of the conversion line's amount; None before any conversion and after a clear.
enum class Currency { None, Euro, Lire };

// The conversion line: a currency and its amount in the region's style ("0." until a
// conversion or a clear key writes it).
struct ConversionLine {
    Currency currency = Currency::None;
    std::string amount = "0.";

    friend bool operator==(const ConversionLine&, const ConversionLine&) = default;
};

// What the line shows before an amount of each currency: "€ " or "L. " (the full stop belongs to
// the mark, whatever the region's separators).
constexpr std::string_view currencyPrefix(Currency currency) {
    switch (currency) {
    case Currency::Euro:
        return "\u20AC ";
    case Currency::Lire:
        return "L. ";
    case Currency::None:
        break;
    }
    return {};
}
