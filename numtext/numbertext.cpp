// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbertext.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <set>

namespace {

// A value rounded to a fixed number of decimals, as digits.
struct Fixed {
    bool negative = false;
    std::string whole;    // without leading zeros; empty for zero
    std::string fraction; // exactly the requested number of digits
};

// A format pattern, read once per call.
struct Pattern {
    bool literalMinus = false;
    bool grouped = false;
    std::size_t minWhole = 0;
    bool point = false;
    int decimals = 0;
};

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

// Removes a leading minus, ASCII or U+2212 as some regions write it; true if there was one.
bool takeMinus(std::string_view& text) {
    for (std::string_view minus : {std::string_view("-"), std::string_view("\u2212")}) {
        if (text.starts_with(minus)) {
            text.remove_prefix(minus.size());
            return true;
        }
    }
    return false;
}

// Rounds digits × 10^scale to `decimals` places, half away from zero.
Fixed roundDigits(bool negative, std::string digits, int scale, int decimals) {
    if (scale < -decimals) {
        const std::size_t drop = static_cast<std::size_t>(-decimals - scale);
        bool up = false;
        if (drop <= digits.size()) {
            up = digits[digits.size() - drop] >= '5';
            digits.resize(digits.size() - drop);
        } else {
            digits.clear();
        }
        if (up) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[i - 1];
        }
        scale = -decimals;
    }
    if (scale > 0) {
        digits.append(static_cast<std::size_t>(scale), '0');
        scale = 0;
    }
    const std::size_t fractionDigits = static_cast<std::size_t>(-scale);
    if (digits.size() < fractionDigits)
        digits.insert(0, fractionDigits - digits.size(), '0');

    Fixed fixed;
    const std::size_t wholeDigits = digits.size() - fractionDigits;
    const std::size_t firstSignificant = std::min(digits.find_first_not_of('0'), wholeDigits);
    fixed.whole = digits.substr(firstSignificant, wholeDigits - firstSignificant);
    fixed.fraction = digits.substr(wholeDigits);
    fixed.fraction.append(static_cast<std::size_t>(decimals) - fixed.fraction.size(), '0');
    fixed.negative = negative && digits.find_first_not_of('0') != std::string::npos;
    return fixed;
}

Fixed fixedOf(const ExactNumber& value, int decimals) {
    const mpz_class whole = roundedHalfAway(value, decimals);
    return roundDigits(whole < 0, mpz_class(abs(whole)).get_str(), -decimals, decimals);
}

Fixed fixedOf(Decimal value, int decimals) {
    const std::uint64_t magnitude = value.cents < 0 ? 0 - static_cast<std::uint64_t>(value.cents)
                                                    : static_cast<std::uint64_t>(value.cents);
    return roundDigits(value.cents < 0, std::to_string(magnitude), -2, decimals);
}

Pattern parsePattern(std::string_view text) {
    Pattern pattern;
    if (text.starts_with('-')) {
        pattern.literalMinus = true;
        text.remove_prefix(1);
    }
    for (char c : text) {
        if (c == '.')
            pattern.point = true;
        else if (c == ',' && !pattern.point)
            pattern.grouped = true;
        else if (c == '0' && pattern.point)
            ++pattern.decimals;
        else if (c == '0')
            ++pattern.minWhole;
    }
    return pattern;
}

std::size_t codePoints(const QString& text) {
    return static_cast<std::size_t>(text.toUcs4().size());
}

// Values read from text stay within 10^±1,000,000, so that no text can ask for an unbounded power
// of ten; everything the calculator writes lies far inside.
constexpr std::int64_t ReadOrderLimit = 1'000'000;

// The exact value of a canonical number text: ASCII digits, an optional "." and fraction, an
// optional exponent.
ExactNumber exactOf(std::string_view canonical) {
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
        return 0;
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
    exponent -= std::max<std::int64_t>(order - ReadOrderLimit, 0);
    exponent += std::max<std::int64_t>(-ReadOrderLimit - order, 0);
    ExactNumber value;
    if (digits.size() <= 18) // fits a machine word: no text conversion needed
        value.get_num() = std::stoul(digits);
    else
        value.get_num().set_str(digits, 10);
    return scaledByPowerOfTen(std::move(value), exponent);
}

std::string render(const Fixed& value, const Pattern& pattern, const NumberText& region) {
    std::string whole = value.whole;
    if (whole.size() < pattern.minWhole)
        whole.insert(0, pattern.minWhole - whole.size(), '0');
    if (whole.empty() && !pattern.point)
        whole = "0"; // a whole-number text is never blank

    std::string text;
    if (value.negative)
        text += '-';
    if (pattern.literalMinus)
        text += '-';
    text += pattern.grouped ? region.groupDigits(whole) : whole;
    if (pattern.point) {
        text += region.decimalSeparator();
        text += value.fraction;
    }
    return text;
}

} // namespace

NumberText::NumberText(const QLocale& source) {
    QLocale locale = source;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    name_ = locale.name().toStdString();
    decimal_ = locale.decimalPoint().toStdString();
    group_ = locale.groupSeparator().toStdString();

    const char32_t zero = locale.zeroDigit().toUcs4().value(0, U'0');
    if (zero != U'0') {
        for (char32_t d = 0; d < 10; ++d) {
            const char32_t digit = zero + d;
            nativeDigits_[d] = QString::fromUcs4(&digit, 1).toStdString();
        }
    }

    // Qt does not publish the grouping rule, so read it off formatted numbers.
    const QStringList groups =
        locale.toString(Q_INT64_C(1234567890123456789)).split(locale.groupSeparator());
    if (group_.empty() || groups.size() < 2) {
        group_.clear();
    } else {
        primaryGroup_ = codePoints(groups.last());
        secondaryGroup_ = groups.size() > 2 ? codePoints(groups[groups.size() - 2]) : primaryGroup_;
        groupFrom_ = primaryGroup_ + 1;
        qint64 power = 1;
        for (std::size_t n = 1; n <= primaryGroup_ + 3; ++n, power *= 10) {
            if (locale.toString(power).contains(locale.groupSeparator())) {
                groupFrom_ = n;
                break;
            }
        }
    }

    // The currency form is the text around the number in a formatted amount.
    const QString one = locale.toString(1.0, 'f', 2);
    const auto split = [&one](const QString& text, std::string& prefix, std::string& suffix) {
        const qsizetype at = text.indexOf(one);
        if (at < 0)
            return false;
        prefix = text.left(at).toStdString();
        suffix = text.mid(at + one.size()).toStdString();
        return true;
    };
    split(locale.toCurrencyString(1.0, QString(), 2), currencyPrefix_, currencySuffix_);
    if (!split(locale.toCurrencyString(-1.0, QString(), 2), negativeCurrencyPrefix_,
               negativeCurrencySuffix_)) {
        negativeCurrencyPrefix_ = "-" + currencyPrefix_;
        negativeCurrencySuffix_ = currencySuffix_;
    }
}

NumberText NumberText::system() {
    return NumberText(QLocale::system());
}

namespace {

bool allOf(std::string_view text, std::size_t least, std::size_t most, bool (*accepted)(char)) {
    return text.size() >= least && text.size() <= most && std::ranges::all_of(text, accepted);
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isWordCharacter(char c) {
    return isLower(c) || isUpper(c) || isDigit(c) || c == '_' || c == '-';
}

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::optional<NumberText> NumberText::forLocale(std::string_view name) {
    // LANG's form: the name, then an optional ".codeset" and an optional "@modifier".
    std::string_view base = name;
    if (const std::size_t at = base.find('@'); at != std::string_view::npos) {
        if (!allOf(base.substr(at + 1), 1, 32, isWordCharacter))
            return std::nullopt;
        base = base.substr(0, at);
    }
    if (const std::size_t dot = base.find('.'); dot != std::string_view::npos) {
        if (!allOf(base.substr(dot + 1), 1, 32, isWordCharacter))
            return std::nullopt;
        base = base.substr(0, dot);
    }
    if (base == "C" || base == "POSIX")
        return NumberText(QLocale::c());

    // ll_CC, ll_Ssss_CC, or BCP 47's ll-CC and ll-Ssss-CC.
    const char separator = base.find('-') != std::string_view::npos ? '-' : '_';
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t next = base.find(separator, from);
        parts.push_back(base.substr(from, next - from));
        if (next == std::string_view::npos)
            break;
        from = next + 1;
    }
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    const std::string_view language = parts.front();
    const std::string_view territory = parts.back();
    const std::string_view script = parts.size() == 3 ? parts[1] : std::string_view();
    if (!allOf(language, 2, 3, isLower) ||
        !(allOf(territory, 2, 2, isUpper) || allOf(territory, 3, 3, isDigit)) ||
        (parts.size() == 3 &&
         !(allOf(script.substr(0, 1), 1, 1, isUpper) && allOf(script.substr(1), 3, 3, isLower))))
        return std::nullopt;

    // Qt widens what it does not know (it_ZZ becomes it_IT): take only an exact match.
    const QLocale locale(latin1(language) + u'_' +
                         (script.empty() ? QString() : latin1(script) + u'_') + latin1(territory));
    if (QLocale::languageToCode(locale.language()) != latin1(language) ||
        QLocale::territoryToCode(locale.territory()) != latin1(territory) ||
        (!script.empty() && QLocale::scriptToCode(locale.script()) != latin1(script)))
        return std::nullopt;
    return NumberText(locale);
}

std::vector<std::string> NumberText::knownLocales() {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        QString name = locale.name();
        if (QLocale(name) != locale) // another script of the same language and territory
            name = QLocale::languageToCode(locale.language()) + u'_' +
                   QLocale::scriptToCode(locale.script()) + u'_' +
                   QLocale::territoryToCode(locale.territory());
        if (seen.insert(name.toStdString()).second)
            names.push_back(name.toStdString());
    }
    return names;
}

std::string NumberText::FormatNumber(const ExactNumber& value, std::string_view pattern) const {
    const Pattern parsed = parsePattern(pattern);
    return render(fixedOf(value, parsed.decimals), parsed, *this);
}

std::string NumberText::FormatNumber(std::string_view text, std::string_view pattern) const {
    return FormatNumber(ParseNumber(text), pattern);
}

std::string NumberText::FormatNumber(Decimal value, std::string_view pattern) const {
    const Pattern parsed = parsePattern(pattern);
    return render(fixedOf(value, parsed.decimals), parsed, *this);
}

std::string NumberText::groupDigits(std::string_view whole) const {
    if (group_.empty() || whole.size() < groupFrom_)
        return std::string(whole);
    std::string text;
    text.reserve(whole.size() + whole.size() / 2 * group_.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const std::size_t right = whole.size() - i; // digits from here to the end
        if (i > 0 && right >= primaryGroup_ && (right - primaryGroup_) % secondaryGroup_ == 0)
            text += group_;
        text += whole[i];
    }
    return text;
}

int NumberText::digitAt(std::string_view text, std::size_t& pos) const {
    if (pos >= text.size())
        return -1;
    if (text[pos] >= '0' && text[pos] <= '9')
        return text[pos++] - '0';
    if (nativeDigits_[0].empty())
        return -1;
    for (int d = 0; d < 10; ++d) {
        if (text.substr(pos).starts_with(nativeDigits_[d])) {
            pos += nativeDigits_[d].size();
            return d;
        }
    }
    return -1;
}

// Digits with group separators between them, then an optional decimal separator and fraction,
// then (if allowed) an exponent; as ASCII with "." and "e", or nothing if the text is otherwise.
std::optional<std::string> NumberText::unsignedDigits(std::string_view text,
                                                      bool allowExponent) const {
    std::string canonical;
    canonical.reserve(text.size());
    std::size_t pos = 0;
    bool anyDigit = false;
    bool afterDigit = false;
    while (pos < text.size()) {
        if (const int d = digitAt(text, pos); d >= 0) {
            canonical += static_cast<char>('0' + d);
            anyDigit = afterDigit = true;
        } else if (afterDigit && !group_.empty() && text.substr(pos).starts_with(group_)) {
            std::size_t next = pos + group_.size();
            if (digitAt(text, next) < 0)
                return std::nullopt;
            pos += group_.size();
            afterDigit = false;
        } else {
            break;
        }
    }
    if (text.substr(pos).starts_with(decimal_)) {
        pos += decimal_.size();
        canonical += '.';
        for (int d; (d = digitAt(text, pos)) >= 0;) {
            canonical += static_cast<char>('0' + d);
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (allowExponent && pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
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
    const std::optional<std::string> canonical = unsignedDigits(skipIgnorable(text), true);
    if (!canonical)
        return std::nullopt;
    ExactNumber value = exactOf(*canonical);
    if (negative)
        value = -value;
    return value;
}

std::string_view NumberText::trimmed(std::string_view text) {
    return skipIgnorable(text);
}

std::optional<TypedNumber> NumberText::readTyped(std::string_view text) const {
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
        } else if (!group_.empty() && text.substr(pos).starts_with(group_)) {
            written += group_;
            pos += group_.size();
            grouped = true;
        } else {
            break;
        }
    }
    // A separator out of place may be another region's decimal separator: refuse it rather
    // than read a different amount.
    if (grouped && written != groupDigits(number.whole))
        return std::nullopt;
    if (text.substr(pos).starts_with(decimal_)) {
        number.point = true;
        pos += decimal_.size();
        for (int d; (d = digitAt(text, pos)) >= 0;)
            number.fraction += static_cast<char>('0' + d);
    }
    if (pos != text.size() || (number.whole.empty() && number.fraction.empty()))
        return std::nullopt;
    return number;
}

ExactNumber NumberText::ParseNumber(std::string_view text) const {
    std::optional<ExactNumber> value = tryParseNumber(text);
    return value ? std::move(*value) : ExactNumber();
}

std::string NumberText::NumberToText(const ExactNumber& value) const {
    if (value == 0)
        return "0";
    const ShownDigits shown = shownDigits(value);
    const std::string_view digits =
        std::string_view(shown.digits).substr(0, shown.digits.find_last_not_of('0') + 1);
    std::string text = value < 0 ? "-" : "";
    if (shown.exponent < -4 || shown.exponent >= ShownSignificantDigits) {
        text += digits[0];
        if (digits.size() > 1)
            text.append(decimal_).append(digits.substr(1));
        const std::string exponent = std::to_string(std::abs(shown.exponent));
        text += shown.exponent < 0 ? "E-" : "E+";
        text.append(exponent.size() < 2 ? "0" : "").append(exponent);
    } else if (shown.exponent >= 0) {
        const std::size_t whole = static_cast<std::size_t>(shown.exponent) + 1;
        text.append(digits.substr(0, whole));
        text.append(whole > digits.size() ? whole - digits.size() : 0, '0');
        if (digits.size() > whole)
            text.append(decimal_).append(digits.substr(whole));
    } else {
        text.append("0").append(decimal_);
        text.append(static_cast<std::size_t>(-shown.exponent - 1), '0').append(digits);
    }
    return text;
}

std::string NumberText::CurrencyText(const ExactNumber& value, int decimals) const {
    decimals = std::clamp(decimals, 0, 30);
    const Fixed fixed = fixedOf(value, decimals);
    std::string text = fixed.negative ? negativeCurrencyPrefix_ : currencyPrefix_;
    text += groupDigits(fixed.whole.empty() ? "0" : fixed.whole);
    if (decimals > 0) {
        text += decimal_;
        text += fixed.fraction;
    }
    text += fixed.negative ? negativeCurrencySuffix_ : currencySuffix_;
    return text;
}

std::optional<Decimal> NumberText::ParseDecimal(std::string_view text) const {
    const auto amount = [this](std::string_view digits, bool negative) -> std::optional<Decimal> {
        const std::optional<std::string> canonical = unsignedDigits(skipIgnorable(digits), false);
        if (!canonical)
            return std::nullopt;
        const std::size_t point = std::min(canonical->find('.'), canonical->size());
        std::string cents = canonical->substr(0, point);
        std::string fraction = point < canonical->size() ? canonical->substr(point + 1) : "";
        fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
        cents += fraction.substr(0, 2);
        std::int64_t count = 0;
        for (char c : cents) {
            if (__builtin_mul_overflow(count, 10, &count) ||
                __builtin_add_overflow(count, c - '0', &count))
                return std::nullopt;
        }
        if (fraction[2] >= '5' && __builtin_add_overflow(count, 1, &count))
            return std::nullopt;
        return Decimal{negative ? -count : count};
    };
    const auto inside = [text](std::string_view prefix, std::string_view suffix) {
        return text.size() >= prefix.size() + suffix.size() && text.starts_with(prefix) &&
               text.ends_with(suffix);
    };
    const auto middle = [text](std::string_view prefix, std::string_view suffix) {
        return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    };
    // The negative form first: the positive one may be part of it.
    if (inside(negativeCurrencyPrefix_, negativeCurrencySuffix_))
        if (auto value = amount(middle(negativeCurrencyPrefix_, negativeCurrencySuffix_), true))
            return value;
    if (inside(currencyPrefix_, currencySuffix_))
        if (auto value = amount(middle(currencyPrefix_, currencySuffix_), false))
            return value;
    // A plain number with an optional sign.
    std::string_view plain = skipIgnorable(text);
    const bool negative = takeMinus(plain);
    return amount(plain, negative);
}
