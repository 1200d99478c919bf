// SPDX-License-Identifier: GPL-3.0-or-later
// Regions: how a region writes numbers, read once from Qt, and which names choose one.

#include "qtregion.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <set>

namespace {

std::size_t codePoints(const QString& text) {
    return static_cast<std::size_t>(text.toUcs4().size());
}

} // namespace

Region regionOf(const QLocale& source) {
    QLocale locale = source;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    Region region;
    region.name = locale.name().toStdString();
    region.decimalSeparator = locale.decimalPoint().toStdString();
    region.groupSeparator = locale.groupSeparator().toStdString();
    region.minusSign = locale.negativeSign().toStdString();

    const char32_t zero = locale.zeroDigit().toUcs4().value(0, U'0');
    if (zero != U'0') {
        for (char32_t d = 0; d < 10; ++d) {
            const char32_t digit = zero + d;
            region.nativeDigits[d] = QString::fromUcs4(&digit, 1).toStdString();
        }
    }

    // Qt does not publish the grouping rule, so read it off formatted numbers.
    const QStringList groups =
        locale.toString(Q_INT64_C(1234567890123456789)).split(locale.groupSeparator());
    if (region.groupSeparator.empty() || groups.size() < 2) {
        region.groupSeparator.clear();
    } else {
        region.primaryGroup = codePoints(groups.last());
        region.secondaryGroup =
            groups.size() > 2 ? codePoints(groups[groups.size() - 2]) : region.primaryGroup;
        region.minimumGrouping = region.primaryGroup + 1;
        qint64 power = 1;
        for (std::size_t n = 1; n <= region.primaryGroup + 3; ++n, power *= 10) {
            if (locale.toString(power).contains(locale.groupSeparator())) {
                region.minimumGrouping = n;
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
    split(locale.toCurrencyString(1.0, QString(), 2), region.currencyPrefix, region.currencySuffix);
    if (!split(locale.toCurrencyString(-1.0, QString(), 2), region.negativeCurrencyPrefix,
               region.negativeCurrencySuffix)) {
        region.negativeCurrencyPrefix = "-" + region.currencyPrefix;
        region.negativeCurrencySuffix = region.currencySuffix;
    }
    return region;
}

Region systemRegion() {
    return regionOf(QLocale::system());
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

std::optional<Region> regionNamed(std::string_view name) {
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
        return regionOf(QLocale::c());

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
    return regionOf(locale);
}

std::vector<std::string> knownRegionNames() {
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
