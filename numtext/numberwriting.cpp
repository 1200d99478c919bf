// SPDX-License-Identifier: GPL-3.0-or-later
// Writing numbers: the format patterns and the general text, each rounded once from the exact
// value.

#include "numbertext.h"

#include <algorithm>

namespace {

// A value rounded to a fixed number of decimals, as digits.
struct Fixed {
    // Taken from the rounded value, so a value that rounds to zero, such as -0.004 to two places,
    // is not negative and shows no minus.
    bool negative = false;
    std::string whole;    // without leading zeros; empty for zero
    std::string fraction; // exactly the requested number of digits
};

// value rounded half away from zero to `decimals` places.
Fixed fixedOf(const ExactNumber& value, int decimals) {
    const WholeNumber rounded = roundedHalfAway(value, decimals);
    std::string digits = decimalText(rounded < 0 ? WholeNumber(-rounded) : rounded);
    const auto places = static_cast<std::size_t>(decimals);
    // Pads so that at least one digit stands before the fraction: 0.05 to two places rounds to 5,
    // "5" becomes "005", the whole part comes out empty and the fraction "05".
    if (digits.size() <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    Fixed fixed;
    const std::size_t wholeDigits = digits.size() - places;
    const std::size_t firstSignificant = std::min(digits.find_first_not_of('0'), wholeDigits);
    fixed.whole = digits.substr(firstSignificant, wholeDigits - firstSignificant);
    fixed.fraction = digits.substr(wholeDigits);
    fixed.negative = rounded < 0;
    return fixed;
}

std::string render(const Fixed& value, const NumberPattern& pattern, const NumberText& region) {
    std::string whole = value.whole;
    if (whole.size() < pattern.wholeDigits)
        whole.insert(0, pattern.wholeDigits - whole.size(), '0');
    // Patterns with a separator may leave the whole part blank, as GroupedDecimals writes ".05"; a
    // pattern without one would otherwise give an empty text.
    if (whole.empty() && !pattern.point)
        whole = "0"; // a whole-number text is never blank

    std::string text;
    if (value.negative)
        text += '-';
    if (pattern.minus)
        text += '-';
    text += pattern.grouped ? region.groupDigits(whole) : whole;
    if (pattern.point) {
        text += region.decimalSeparator();
        text += value.fraction;
    }
    return text;
}

} // namespace

std::string NumberText::FormatNumber(const ExactNumber& value, const NumberPattern& pattern) const {
    return render(fixedOf(value, pattern.decimals), pattern, *this);
}

std::string NumberText::NumberToText(const ExactNumber& value) const {
    if (value == 0)
        return "0";
    const ShownDigits shown = shownDigits(value);
    const std::string_view digits =
        std::string_view(shown.digits).substr(0, shown.digits.find_last_not_of('0') + 1);
    std::string text = value < 0 ? "-" : "";
    // The shown exponent is that of the first digit: 0.000015 has exponent -5 and is written
    // "1.5E-05", and large values switch once the exponent reaches ShownSignificantDigits.
    if (shown.exponent < -4 || shown.exponent >= ShownSignificantDigits) {
        text += digits[0];
        if (digits.size() > 1)
            text.append(decimalSeparator()).append(digits.substr(1));
        const std::string exponent = std::to_string(std::abs(shown.exponent));
        text += shown.exponent < 0 ? "E-" : "E+";
        // Exponents are written with at least two digits, as in "E-05", and longer ones as they
        // are, as in "E+308".
        text.append(exponent.size() < 2 ? "0" : "").append(exponent);
    } else if (shown.exponent >= 0) {
        // 1234.5 has exponent 3, so four whole digits "1234" and then ".5"; 1200 keeps only "12"
        // after trimming, and two zeros are added back.
        const std::size_t whole = static_cast<std::size_t>(shown.exponent) + 1;
        text.append(digits.substr(0, whole));
        text.append(whole > digits.size() ? whole - digits.size() : 0, '0');
        if (digits.size() > whole)
            text.append(decimalSeparator()).append(digits.substr(whole));
    } else {
        // 0.0025 has exponent -3: two zeros follow the separator, then the digits "25".
        text.append("0").append(decimalSeparator());
        text.append(static_cast<std::size_t>(-shown.exponent - 1), '0').append(digits);
    }
    return text;
}
