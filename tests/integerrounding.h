// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Plain integer arithmetic for the property tests to check the exact numbers against: a second
// way to the same results, sharing nothing with the calculator's.

// Room to spare where the compiler has it; the largest value worked out, 2 x 10^18, fits 64 bits
// too (32-bit targets have no __int128).
#ifdef __SIZEOF_INT128__
using Int = __int128;
#else
using Int = std::int64_t;
#endif

// Whole-number quotient of a / b, halves away from zero; b > 0.
inline Int dividedHalfAway(Int a, Int b) {
    const Int magnitude = ((a < 0 ? -a : a) * 2 + b) / (2 * b);
    return a < 0 ? -magnitude : magnitude;
}
