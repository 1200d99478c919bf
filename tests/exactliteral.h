// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exactnumber.h"

#include <string>
#include <string_view>

// An exact value from a decimal literal such as "-1.005" or "1.5e-5", worked out here digit by
// digit with the number type's own arithmetic, so that expectations do not lean on the code
// under test.
inline ExactNumber exactLiteral(std::string_view text) {
    const std::size_t e = text.find('e');
    long scale = e == std::string_view::npos ? 0 : std::stol(std::string(text.substr(e + 1)));
    const std::string_view mantissa = text.substr(0, e);
    WholeNumber digits = 0;
    bool afterPoint = false;
    for (char c : mantissa) {
        if (c == '.') {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            digits = digits * 10 + (c - '0');
            scale -= afterPoint ? 1 : 0;
        }
    }
    WholeNumber power = 1, square = 10; // 10^|scale| by repeated squaring
    for (unsigned long n = static_cast<unsigned long>(scale < 0 ? -scale : scale); n > 0; n /= 2) {
        if (n % 2 == 1)
            power *= square;
        if (n > 1)
            square *= square;
    }
    ExactNumber value(digits);
    value = scale < 0 ? ExactNumber(value / ExactNumber(power)) : ExactNumber(value * power);
    return mantissa.starts_with('-') ? ExactNumber(-value) : value;
}
