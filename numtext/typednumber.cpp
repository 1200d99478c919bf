// SPDX-License-Identifier: GPL-3.0-or-later
#include "typednumber.h"

#include <algorithm>

ExactNumber TypedNumber::value() const {
    const std::string digits = whole + fraction;
    // Every digit as one whole number, then scaled down by the fraction's length: 12.345 is 12345
    // × 10^-3.
    const ExactNumber number = scaledByPowerOfTen(ExactNumber(wholeFromDigits(digits)),
                                                  -static_cast<std::int64_t>(fraction.size()));
    return negative ? ExactNumber(-number) : number;
}

bool TypedNumber::belowSmallest() const {
    if (whole.find_first_not_of('0') != std::string::npos)
        return false;
    const std::size_t first = fraction.find_first_not_of('0');
    // The first non-zero fraction digit at index first is worth 10^-(first+1): 0.003 gives -3.
    return first != std::string::npos && -static_cast<std::int64_t>(first) - 1 < SmallestExponent;
}

void TypedNumber::shiftPoint(std::int64_t exponent) {
    std::string digits = whole + fraction;
    // Where the point lands, counted in digits from the left: 1.5 with exponent -5 gives -4, so
    // four zeros go before "15", making 0.000015.
    const std::int64_t pointAt = static_cast<std::int64_t>(whole.size()) + exponent;
    if (pointAt <= 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else if (static_cast<std::size_t>(pointAt) >= digits.size()) {
        digits.append(static_cast<std::size_t>(pointAt) - digits.size(), '0');
        whole = std::move(digits);
        fraction.clear();
    } else {
        whole = digits.substr(0, static_cast<std::size_t>(pointAt));
        fraction = digits.substr(static_cast<std::size_t>(pointAt));
    }
    point = !fraction.empty();
    // Leading zeros go but one digit stays: "0012" becomes "12", and "0" stays "0".
    const std::size_t significant = std::min(whole.find_first_not_of('0'), whole.size() - 1);
    whole.erase(0, significant);
}
