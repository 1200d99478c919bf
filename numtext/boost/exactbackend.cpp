// SPDX-License-Identifier: GPL-3.0-or-later
#include "exactbackend.h"

WholeNumber wholeFromDigits(std::string_view digits) {
    // Boost reads a leading 0 as octal: the zeros go first.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return 0;
    return WholeNumber(std::string(digits.substr(first)));
}
