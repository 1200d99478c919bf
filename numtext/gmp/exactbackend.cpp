// SPDX-License-Identifier: GPL-3.0-or-later
#include "exactbackend.h"

#include <charconv>

WholeNumber wholeFromDigits(std::string_view digits) {
    // Nine digits fit 32 bits, the width of a long everywhere: no text to parse.
    std::uint32_t word = 0;
    if (digits.size() <= 9 &&
        std::from_chars(digits.data(), digits.data() + digits.size(), word).ec == std::errc())
        return WholeNumber(static_cast<unsigned long>(word));
    return digits.empty() ? WholeNumber(0) : WholeNumber(std::string(digits), 10);
}
