// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>

// How one region writes numbers, as plain data. Each platform fills it from its own settings
// (Qt's QLocale on Linux, the user's regional settings on Windows), so that numbers as text need
// no toolkit. Texts are UTF-8.
struct Region {
    std::string name = "C";
    std::string decimalSeparator = ".";
    std::string groupSeparator;      // empty: the region does not group digits
    std::size_t primaryGroup = 3;    // digits in the lowest group
    std::size_t secondaryGroup = 3;  // digits in each group above it
    std::size_t minimumGrouping = 4; // fewest whole digits that get grouped
    std::string minusSign = "-";     // the region's own minus; "-" is read everywhere too
    // The region's own digits, read besides ASCII; empty where they are ASCII.
    std::array<std::string, 10> nativeDigits{};

    friend bool operator==(const Region&, const Region&) = default;
};
