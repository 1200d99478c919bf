// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exactnumber.h"
#include "numberpattern.h"
#include "region.h"
#include "typednumber.h"

#include <optional>
#include <string>
#include <string_view>

// Numbers as text in one region's style. The region supplies the decimal separator, the group
// separator and the grouping; digits and the minus sign are always ASCII, so
// that what is shown matches the key captions. Texts are UTF-8. Values are exact; rounding, only
// ever for showing, is half away from zero, so 1.005 rounds to 1.01.
class NumberText {
public:
    explicit NumberText(Region region);

    // Formats with one of the patterns of numberpattern.h.
    std::string FormatNumber(const ExactNumber& value, const NumberPattern& pattern) const;

    // Reads a regional number, exactly as written: an optional sign, digits with group separators
    // between them, an optional decimal separator and fraction, an optional exponent ("1E+20",
    // read up to ±10,000). Text that holds no number, such as "" or a lone "-", reads as 0.
    ExactNumber ParseNumber(std::string_view text) const;
    std::optional<ExactNumber> tryParseNumber(std::string_view text) const;

    // The general text of a number: 15 significant digits rounded half away from zero, no
    // grouping, no trailing zeros, and the exponent form when the exponent is below -4 or 15 and
    // above ("1E+20", "1.5E-05"). It reads back as the value it shows.
    std::string NumberToText(const ExactNumber& value) const;

    // A number written strictly in the region's form, as a user might paste it: an optional
    // minus ("-" or U+2212), digits with group separators only in their right places (or none), an
    // optional decimal separator and fraction. Surrounding blanks are allowed; nothing else is.
    std::optional<TypedNumber> readTyped(std::string_view text) const;
    // The text without the blanks and direction marks around it.
    static std::string_view trimmed(std::string_view text);

    // Whole-number digits with the region's group separators put in.
    std::string groupDigits(std::string_view digits) const;

    const Region& region() const { return region_; }
    const std::string& localeName() const { return region_.name; }
    const std::string& decimalSeparator() const { return region_.decimalSeparator; }
    const std::string& groupSeparator() const { return region_.groupSeparator; }

private:
    int digitAt(std::string_view text, std::size_t& pos) const;
    bool takeMinus(std::string_view& text) const;
    std::optional<std::string> unsignedDigits(std::string_view text) const;

    Region region_;
};
