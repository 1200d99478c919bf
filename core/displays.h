// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "currencies.h"

#include <functional>
#include <string>
#include <string_view>

// What the core tells its front ends, typed: each front end owns the words and marks it shows.

// A warning the calculator raises; the keys go on working after it.
enum class Warning { DivideByZero, TooLarge };

// A warning in the front end's words, for the tape and its exports.
using WarningWords = std::function<std::string(Warning)>;

// The conversion line: a currency and its amount in the region's style ("0." until a
// conversion or a clear key writes it).
struct ConversionLine {
    Currency currency = Currency::None;
    std::string amount = "0.";

    friend bool operator==(const ConversionLine&, const ConversionLine&) = default;
};
