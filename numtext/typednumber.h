// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exactnumber.h"

#include <string>

// A number as a user would key it: sign, whole digits, decimal point and fraction digits, with
// no grouping. Digits are ASCII.
struct TypedNumber {
    bool negative = false;
    std::string whole;
    bool point = false;
    std::string fraction;

    ExactNumber value() const;
};
