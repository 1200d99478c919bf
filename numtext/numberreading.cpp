// SPDX-License-Identifier: GPL-3.0-or-later
// Reading numbers: regional texts to exact values, and typed and pasted numbers.

#include "numbertext.h"

#include <algorithm>
#include <charconv>

namespace {

// Blanks and direction marks that regional texts put around numbers and signs.
constexpr std::array<std::string_view, 10> Ignorable = {
    " ", "\t", "\r", "\n", "\u00A0", "\u202F", "\u2009", "\u200E", "\u200F", "\u061C"};

// Whether a text's first or last byte could belong to one of the marks above.
bool mayStartMark(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xC2' || c == '\xE2' ||
           c == '\xD8';
}
bool mayEndMark(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0' || c == '\xAF' ||
           c == '\x89' || c == '\x8E' || c == '\x8F' || c == '\x9C';
}

std::string_view skipIgnorable(std::string_view text) {
    if (text.empty() || (!mayStartMark(text.front()) && !mayEndMark(text.back())))
        return text;
    for (bool more = true; more;) {
        more = false;
        for (std::string_view mark : Ignorable) {
            while (text.starts_with(mark)) {
                text.remove_prefix(mark.size());
                more = true;
            }
            while (text.ends_with(mark)) {
                text.remove_suffix(mark.size());
                more = true;
            }
        }
    }
    return text;
}

// Values read from text stay within 10^±10,000, so that no text can ask for a power of ten that
// takes long to make (schoolbook multiplication, as in Boost, is quadratic); a text beyond is no
// number here, never another one. Everything the calculator writes lies far inside (1E-999 at
// the smallest, 1,100 digits at the longest).
constexpr std::int64_t ReadOrderLimit = 10'000;

// The exact value of a canonical number text: ASCII digits, an optional "." and fraction, an
// optional exponent. Nothing when its order of magnitude lies beyond ReadOrderLimit.
std::optional<ExactNumber> exactOf(std::string_view canonical) {
    const std::size_t e = std::min(canonical.find('e'), canonical.size());
    std::string digits;
    std::int64_t exponent = 0; // of the last digit
    bool fraction = false;
    for (char c : canonical.substr(0, e)) {
        if (c == '.') {
            fraction = true;
        } else if (c != '0' || !digits.empty()) {
            digits += c;
            exponent -= fraction ? 1 : 0;
        } else if (fraction) {
            --exponent; // a leading zero of the fraction
        }
    }
    if (digits.empty())
        return ExactNumber(0);
    if (e < canonical.size()) {
        std::string_view written = canonical.substr(e + 1);
        const bool negative = written.starts_with('-');
        if (written.starts_with('-') || written.starts_with('+'))
            written.remove_prefix(1);
        std::int64_t magnitude = 0;
        for (char c : written)
            magnitude = std::min<std::int64_t>(magnitude * 10 + (c - '0'), 4 * ReadOrderLimit);
        exponent += negative ? -magnitude : magnitude;
    }
    const std::int64_t order = static_cast<std::int64_t>(digits.size()) - 1 + exponent;
    if (order > ReadOrderLimit || order < -ReadOrderLimit)
        return std::nullopt;
    return scaledByPowerOfTen(ExactNumber(wholeFromDigits(digits)), exponent);
}

} // namespace

// Removes a leading minus, ASCII or U+2212 as some regions write it, or the region's own; true
// if there was one.
bool NumberText::takeMinus(std::string_view& text) const {
    for (std::string_view minus :
         {std::string_view("-"), std::string_view("\u2212"), std::string_view(region_.minusSign)}) {
        if (!minus.empty() && text.starts_with(minus)) {
            text.remove_prefix(minus.size());
            return true;
        }
    }
    return false;
}

int NumberText::digitAt(std::string_view text, std::size_t& pos) const {
    if (pos >= text.size())
        return -1;
    if (text[pos] >= '0' && text[pos] <= '9')
        return text[pos++] - '0';
    const auto& native = region_.nativeDigits;
    if (native[0].empty())
        return -1;
    for (std::size_t d = 0; d < native.size(); ++d) {
        if (text.substr(pos).starts_with(native[d])) {
            pos += native[d].size();
            return static_cast<int>(d);
        }
    }
    return -1;
}

// Digits with group separators between them, then an optional decimal separator and fraction,
// then an optional exponent; as ASCII with "." and "e", or nothing if the text is otherwise.
std::optional<std::string> NumberText::unsignedDigits(std::string_view text) const {
    const std::string& group = region_.groupSeparator;
    const std::string& decimal = region_.decimalSeparator;
    std::string canonical;
    canonical.reserve(text.size());
    std::size_t pos = 0;
    bool anyDigit = false;
    bool afterDigit = false;
    while (pos < text.size()) {
        if (const int d = digitAt(text, pos); d >= 0) {
            canonical += static_cast<char>('0' + d);
            anyDigit = afterDigit = true;
        } else if (afterDigit && !group.empty() && text.substr(pos).starts_with(group)) {
            std::size_t next = pos + group.size();
            if (digitAt(text, next) < 0)
                return std::nullopt;
            pos += group.size();
            afterDigit = false;
        } else {
            break;
        }
    }
    if (text.substr(pos).starts_with(decimal)) {
        pos += decimal.size();
        canonical += '.';
        for (int d; (d = digitAt(text, pos)) >= 0;) {
            canonical += static_cast<char>('0' + d);
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        canonical += 'e';
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            canonical += text[pos++];
        const std::size_t first = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            canonical += text[pos++];
        if (pos == first)
            return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;
    return canonical;
}

std::optional<ExactNumber> NumberText::tryParseNumber(std::string_view text) const {
    text = skipIgnorable(text);
    const bool negative = takeMinus(text);
    if (!negative && text.starts_with('+'))
        text.remove_prefix(1);
    const std::optional<std::string> canonical = unsignedDigits(skipIgnorable(text));
    if (!canonical)
        return std::nullopt;
    std::optional<ExactNumber> value = exactOf(*canonical);
    if (value && negative)
        *value = -*value;
    return value;
}

std::string_view NumberText::trimmed(std::string_view text) {
    return skipIgnorable(text);
}

std::optional<TypedNumber> NumberText::readTyped(std::string_view text) const {
    const std::string& group = region_.groupSeparator;
    const std::string& decimal = region_.decimalSeparator;
    text = skipIgnorable(text);
    TypedNumber number;
    number.negative = takeMinus(text);
    std::string written; // the whole part as written, with ASCII digits
    bool grouped = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (const int d = digitAt(text, pos); d >= 0) {
            number.whole += static_cast<char>('0' + d);
            written += static_cast<char>('0' + d);
        } else if (!group.empty() && text.substr(pos).starts_with(group)) {
            written += group;
            pos += group.size();
            grouped = true;
        } else {
            break;
        }
    }
    // A separator out of place, or a first group with a leading zero ("0,001"), is most likely
    // another region's decimal separator: refuse it rather than read a different amount.
    if (grouped && (written != groupDigits(number.whole) || number.whole.starts_with('0')))
        return std::nullopt;
    if (text.substr(pos).starts_with(decimal)) {
        number.point = true;
        pos += decimal.size();
        for (int d; (d = digitAt(text, pos)) >= 0;)
            number.fraction += static_cast<char>('0' + d);
    }
    if (number.whole.empty() && number.fraction.empty())
        return std::nullopt;
    // The exponent form the calculator writes for large and small results ("1E+20", "1,5E-05"),
    // written out as the digits it stands for.
    if (!grouped && pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        const bool negative = pos < text.size() && text[pos] == '-';
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
            ++pos;
        std::int64_t exponent = 0;
        const std::size_t first = pos;
        for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - first < 6; ++pos)
            exponent = exponent * 10 + (text[pos] - '0');
        if (pos == first || pos != text.size() ||
            exponent > static_cast<std::int64_t>(MostTypedDigits))
            return std::nullopt;
        number.shiftPoint(negative ? -exponent : exponent);
    }
    if (pos != text.size() || number.digits() > MostTypedDigits || number.belowSmallest())
        return std::nullopt;
    return number;
}

ExactNumber NumberText::ParseNumber(std::string_view text) const {
    std::optional<ExactNumber> value = tryParseNumber(text);
    return value ? std::move(*value) : ExactNumber();
}
