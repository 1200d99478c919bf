// SPDX-License-Identifier: GPL-3.0-or-later
// Writing numbers: the format patterns, the general text and the currency text, each rounded
// once from the exact value.

#include "numbertext.h"

#include <algorithm>

namespace {

// A value rounded to a fixed number of decimals, as digits.
struct Fixed {
    bool negative = false;
    std::string whole;    // without leading zeros; empty for zero
    std::string fraction; // exactly the requested number of digits
};

// A format pattern, read once per call.
struct Pattern {
    bool literalMinus = false;
    bool grouped = false;
    std::size_t minWhole = 0;
    bool point = false;
    int decimals = 0;
};

// Rounds digits × 10^scale to `decimals` places, half away from zero.
Fixed roundDigits(bool negative, std::string digits, int scale, int decimals) {
    if (scale < -decimals) {
        const std::size_t drop = static_cast<std::size_t>(-decimals - scale);
        bool up = false;
        if (drop <= digits.size()) {
            up = digits[digits.size() - drop] >= '5';
            digits.resize(digits.size() - drop);
        } else {
            digits.clear();
        }
        if (up) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[i - 1];
        }
        scale = -decimals;
    }
    if (scale > 0) {
        digits.append(static_cast<std::size_t>(scale), '0');
        scale = 0;
    }
    const std::size_t fractionDigits = static_cast<std::size_t>(-scale);
    if (digits.size() < fractionDigits)
        digits.insert(0, fractionDigits - digits.size(), '0');

    Fixed fixed;
    const std::size_t wholeDigits = digits.size() - fractionDigits;
    const std::size_t firstSignificant = std::min(digits.find_first_not_of('0'), wholeDigits);
    fixed.whole = digits.substr(firstSignificant, wholeDigits - firstSignificant);
    fixed.fraction = digits.substr(wholeDigits);
    fixed.fraction.append(static_cast<std::size_t>(decimals) - fixed.fraction.size(), '0');
    fixed.negative = negative && digits.find_first_not_of('0') != std::string::npos;
    return fixed;
}

Fixed fixedOf(const ExactNumber& value, int decimals) {
    const mpz_class whole = roundedHalfAway(value, decimals);
    return roundDigits(whole < 0, mpz_class(abs(whole)).get_str(), -decimals, decimals);
}

Fixed fixedOf(Decimal value, int decimals) {
    const std::uint64_t magnitude = value.cents < 0 ? 0 - static_cast<std::uint64_t>(value.cents)
                                                    : static_cast<std::uint64_t>(value.cents);
    return roundDigits(value.cents < 0, std::to_string(magnitude), -2, decimals);
}

Pattern parsePattern(std::string_view text) {
    Pattern pattern;
    if (text.starts_with('-')) {
        pattern.literalMinus = true;
        text.remove_prefix(1);
    }
    for (char c : text) {
        if (c == '.')
            pattern.point = true;
        else if (c == ',' && !pattern.point)
            pattern.grouped = true;
        else if (c == '0' && pattern.point)
            ++pattern.decimals;
        else if (c == '0')
            ++pattern.minWhole;
    }
    return pattern;
}

std::string render(const Fixed& value, const Pattern& pattern, const NumberText& region) {
    std::string whole = value.whole;
    if (whole.size() < pattern.minWhole)
        whole.insert(0, pattern.minWhole - whole.size(), '0');
    if (whole.empty() && !pattern.point)
        whole = "0"; // a whole-number text is never blank

    std::string text;
    if (value.negative)
        text += '-';
    if (pattern.literalMinus)
        text += '-';
    text += pattern.grouped ? region.groupDigits(whole) : whole;
    if (pattern.point) {
        text += region.decimalSeparator();
        text += value.fraction;
    }
    return text;
}

} // namespace

std::string NumberText::FormatNumber(const ExactNumber& value, std::string_view pattern) const {
    const Pattern parsed = parsePattern(pattern);
    return render(fixedOf(value, parsed.decimals), parsed, *this);
}

std::string NumberText::FormatNumber(std::string_view text, std::string_view pattern) const {
    return FormatNumber(ParseNumber(text), pattern);
}

std::string NumberText::FormatNumber(Decimal value, std::string_view pattern) const {
    const Pattern parsed = parsePattern(pattern);
    return render(fixedOf(value, parsed.decimals), parsed, *this);
}

std::string NumberText::NumberToText(const ExactNumber& value) const {
    if (value == 0)
        return "0";
    const ShownDigits shown = shownDigits(value);
    const std::string_view digits =
        std::string_view(shown.digits).substr(0, shown.digits.find_last_not_of('0') + 1);
    std::string text = value < 0 ? "-" : "";
    if (shown.exponent < -4 || shown.exponent >= ShownSignificantDigits) {
        text += digits[0];
        if (digits.size() > 1)
            text.append(decimal_).append(digits.substr(1));
        const std::string exponent = std::to_string(std::abs(shown.exponent));
        text += shown.exponent < 0 ? "E-" : "E+";
        text.append(exponent.size() < 2 ? "0" : "").append(exponent);
    } else if (shown.exponent >= 0) {
        const std::size_t whole = static_cast<std::size_t>(shown.exponent) + 1;
        text.append(digits.substr(0, whole));
        text.append(whole > digits.size() ? whole - digits.size() : 0, '0');
        if (digits.size() > whole)
            text.append(decimal_).append(digits.substr(whole));
    } else {
        text.append("0").append(decimal_);
        text.append(static_cast<std::size_t>(-shown.exponent - 1), '0').append(digits);
    }
    return text;
}

std::string NumberText::CurrencyText(const ExactNumber& value, int decimals) const {
    decimals = std::clamp(decimals, 0, 30);
    const Fixed fixed = fixedOf(value, decimals);
    std::string text = fixed.negative ? negativeCurrencyPrefix_ : currencyPrefix_;
    text += groupDigits(fixed.whole.empty() ? "0" : fixed.whole);
    if (decimals > 0) {
        text += decimal_;
        text += fixed.fraction;
    }
    text += fixed.negative ? negativeCurrencySuffix_ : currencySuffix_;
    return text;
}
