// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decimal.h"
#include "exactnumber.h"
#include "typednumber.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLocale;

// Numbers as text in one region's style. The region supplies the decimal separator, the group
// separator, the grouping and the currency form; digits and the minus sign are always ASCII, so
// that what is shown matches the key captions. Texts are UTF-8. Values are exact; rounding, only
// ever for showing, is half away from zero, so 1.005 rounds to 1.01.
class NumberText {
public:
    // The region of the user's settings (LC_ALL, LC_NUMERIC, LC_MONETARY, LANG).
    static NumberText system();
    // A region by name: ll_CC, ll_Ssss_CC, ll-CC, C or POSIX, with an optional ".codeset" and
    // "@modifier" as in LANG ("it_IT.UTF-8"). Nothing when the name has another form or is not
    // one Qt knows exactly as written.
    static std::optional<NumberText> forLocale(std::string_view name);
    // Names of every region Qt knows, each accepted by forLocale().
    static std::vector<std::string> knownLocales();

    // Formats with a pattern: "0.", ".", "-0.", "##,##0.00", "##,##" or "##,##.00". "0" is a
    // digit always shown, "#" one shown when needed, "," asks for grouping, "." places the
    // decimal separator. A pattern without a decimal separator always shows at least one digit.
    std::string FormatNumber(const ExactNumber& value, std::string_view pattern) const;
    std::string FormatNumber(std::string_view text, std::string_view pattern) const;
    std::string FormatNumber(Decimal value, std::string_view pattern) const;

    // Reads a regional number, exactly as written: an optional sign, digits with group separators
    // between them, an optional decimal separator and fraction, an optional exponent ("1E+20",
    // read up to ±1,000,000). Text that holds no number, such as "" or a lone "-", reads as 0.
    ExactNumber ParseNumber(std::string_view text) const;
    std::optional<ExactNumber> tryParseNumber(std::string_view text) const;

    // The general text of a number: 15 significant digits rounded half away from zero, no
    // grouping, no trailing zeros, and the exponent form when the exponent is below -4 or 15 and
    // above ("1E+20", "1.5E-05"). It reads back as the value it shows.
    std::string NumberToText(const ExactNumber& value) const;

    // The region's currency text of a value with the given number of decimals.
    std::string CurrencyText(const ExactNumber& value, int decimals) const;
    // Reads a CurrencyText() output, or a plain regional number, as an exact amount rounded to
    // cents; nothing when the text is not such an amount or lies beyond Decimal's range.
    std::optional<Decimal> ParseDecimal(std::string_view text) const;

    // A number written strictly in the region's form, as a user might paste it: an optional
    // minus ("-" or U+2212), digits with group separators only in their right places (or none), an
    // optional decimal separator and fraction. Surrounding blanks are allowed; nothing else is.
    std::optional<TypedNumber> readTyped(std::string_view text) const;
    // The text without the blanks and direction marks around it.
    static std::string_view trimmed(std::string_view text);

    // Whole-number digits with the region's group separators put in.
    std::string groupDigits(std::string_view digits) const;

    const std::string& localeName() const { return name_; }
    const std::string& decimalSeparator() const { return decimal_; }
    const std::string& groupSeparator() const { return group_; }

private:
    explicit NumberText(const QLocale& locale);

    int digitAt(std::string_view text, std::size_t& pos) const;
    std::optional<std::string> unsignedDigits(std::string_view text, bool allowExponent) const;

    std::string name_;
    std::string decimal_;
    std::string group_;
    std::size_t primaryGroup_ = 3;
    std::size_t secondaryGroup_ = 3;
    std::size_t groupFrom_ = 4; // fewest integer digits that get grouped
    std::array<std::string, 10> nativeDigits_;
    std::string currencyPrefix_, currencySuffix_;
    std::string negativeCurrencyPrefix_, negativeCurrencySuffix_;
};
