// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// How a number is laid out by FormatNumber: the design's format patterns ("0.", "##,##0.00" ...)
// as data.
struct NumberPattern {
    bool minus = false;          // a minus sign written first, whatever the value's sign
    bool grouped = false;        // group separators between the whole digits
    std::size_t wholeDigits = 0; // whole digits always written, zeros if need be
    bool point = false;          // the decimal separator written
    int decimals = 0;            // digits after it, exactly
};

// "0.": a zero digit and the decimal separator.
inline constexpr NumberPattern ZeroPoint{false, false, 1, true, 0};
// ".": the decimal separator alone.
inline constexpr NumberPattern PointAlone{false, false, 0, true, 0};
// "-0.": a minus, a zero digit and the decimal separator.
inline constexpr NumberPattern MinusZeroPoint{true, false, 1, true, 0};
// "##,##0.00": grouped, at least one whole digit, exactly two decimals.
inline constexpr NumberPattern GroupedCents{false, true, 1, true, 2};
// "##,##": grouped, rounded to a whole number, no separator; never blank.
inline constexpr NumberPattern GroupedWhole{false, true, 0, false, 0};
// "##,##.00": grouped, exactly two decimals, no whole digit when the whole part is zero.
inline constexpr NumberPattern GroupedDecimals{false, true, 0, true, 2};
