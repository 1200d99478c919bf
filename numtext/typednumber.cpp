// SPDX-License-Identifier: GPL-3.0-or-later
#include "typednumber.h"

ExactNumber TypedNumber::value() const {
    const std::string digits = whole + fraction;
    ExactNumber number(mpz_class(digits.empty() ? "0" : digits, 10));
    number = scaledByPowerOfTen(number, -static_cast<std::int64_t>(fraction.size()));
    return negative ? ExactNumber(-number) : number;
}
