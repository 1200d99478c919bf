// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exactnumber.h"

#include <string>

// The most digits a number keyed or pasted may have: enough for every number the calculator writes
// (15 digits and an exponent from -999 to +308, written out), and short enough that every key
// stays quick.
inline constexpr std::size_t MostTypedDigits = 1100;

// A number as a user would key it: sign, whole digits, decimal point and fraction digits, with
// no grouping. Digits are ASCII.
struct TypedNumber {
    bool negative = false;
    std::string whole;
    bool point = false;
    std::string fraction;

    ExactNumber value() const;
    std::size_t digits() const { return whole.size() + fraction.size(); }
    // Non-zero and smaller in magnitude than the calculator holds (SmallestExponent).
    bool belowSmallest() const;
    // Moves the decimal point by exponent places, as the digits of d.ddE+exponent are written.
    void shiftPoint(std::int64_t exponent);
};
