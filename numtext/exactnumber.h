// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every number the calculator reads, computes or converts: an exact rational (ExactNumber, with
// WholeNumber for its integers). Only what is shown is ever rounded. The library behind them is
// chosen at build time: GMP where it is at hand, Boost.Multiprecision elsewhere; nothing above
// this header names either.
#include "exactbackend.h"

#include <cstdint>
#include <string>

// 10 to the power n.
WholeNumber powerOfTen(std::uint64_t n);
// target × 10^n, in place.
void multiplyByPowerOfTen(WholeNumber& target, std::uint64_t n);
// value × 10^exponent, exactly.
ExactNumber scaledByPowerOfTen(ExactNumber value, std::int64_t exponent);
// The whole number nearest to value × 10^decimals, halves away from zero.
WholeNumber roundedHalfAway(const ExactNumber& value, std::int64_t decimals = 0);
// e with 10^e <= |value| < 10^(e+1); value must not be zero.
std::int64_t decimalExponent(const ExactNumber& value);

// The 15 significant digits shown of a non-zero value, rounded half away from zero, and the
// decimal exponent of the first of them: |value| ≈ d.dddddddddddddd × 10^exponent.
struct ShownDigits {
    std::string digits;
    std::int64_t exponent = 0;
};
inline constexpr int ShownSignificantDigits = 15;
ShownDigits shownDigits(const ExactNumber& value);

// True when the value, shown to 15 digits, would pass 1.79769313486232E+308, the largest
// magnitude the calculator shows.
bool beyondLargestShown(const ExactNumber& value);

// Keeps a key's cost bounded in long chains: a result whose numerator or denominator passes
// LongResultBits is rounded to LongResultDigits significant digits; others are left exact.
inline constexpr std::size_t LongResultBits = 2048;
inline constexpr int LongResultDigits = 200;
// The smallest magnitude held, 1E-999: a non-zero result below it becomes 0, as on a pocket
// calculator, and a number keyed or pasted below it is refused.
inline constexpr std::int64_t SmallestExponent = -999;
bool belowSmallest(const ExactNumber& value);
ExactNumber boundedResult(ExactNumber value);
