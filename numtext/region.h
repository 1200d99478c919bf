// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How the whole digits fall into groups, counted leftwards from the decimal separator.
struct DigitGrouping {
    std::vector<std::size_t> sizes{3}; // digits in each group, the lowest first
    // The last size repeats up to the first digit; else the digits above the last group stay
    // together (Windows lets a user choose 1234567,890).
    bool lastRepeats = true;

    friend bool operator==(const DigitGrouping&, const DigitGrouping&) = default;
};

// How one region writes numbers, as plain data. Each platform fills it from its own settings
// (Qt's QLocale on Linux, the user's regional settings on Windows), so that numbers as text need
// no toolkit. Texts are UTF-8. The defaults are the C and POSIX locale's: a point, no groups.
struct Region {
    std::string name = "C";
    std::string decimalSeparator = ".";
    std::string groupSeparator; // empty: the region does not group digits
    DigitGrouping grouping;
    std::size_t minimumGrouping = 4; // fewest whole digits that get grouped
    std::string minusSign = "-";     // the region's own minus; "-" is read everywhere too
    // The region's own digits, read besides ASCII; empty where they are ASCII.
    std::array<std::string, 10> nativeDigits{};

    friend bool operator==(const Region&, const Region&) = default;
};

// Windows' grouping setting (LOCALE_SGROUPING): group sizes separated by ";", the lowest first,
// where a last size of 0 repeats the one before it. "3;0" groups by threes, "3;2;0" as in India
// (12,34,56,789); "3" makes one group only (1234567,890), "3;2" two (12345,67,890). No sizes
// ("0", "") means no grouping.
DigitGrouping windowsGrouping(std::string_view setting);
