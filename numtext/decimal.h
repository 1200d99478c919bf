// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// An exact amount of money, counted in cents. Its range is that of the 64-bit count:
// about 92 million billion in either direction.
struct Decimal {
    std::int64_t cents = 0;

    friend bool operator==(Decimal, Decimal) = default;
};
