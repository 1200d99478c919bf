// SPDX-License-Identifier: GPL-3.0-or-later
// Regions: how a region writes numbers, read once from Qt, and which names choose one.

#include "qtregion.h"

#include "regionname.h"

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
    // C and POSIX write numbers plainly, a point and no groups, as POSIX and Windows have them;
    // Qt's C locale names a group separator that it leaves out by default.
    if (source.language() == QLocale::C)
        return Region{};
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
        // Qt's groups above the second are as wide as it: the last size always repeats.
        const std::size_t primary = codePoints(groups.last());
        const std::size_t secondary =
            groups.size() > 2 ? codePoints(groups[groups.size() - 2]) : primary;
        region.grouping.sizes = {primary};
        if (secondary != primary)
            region.grouping.sizes.push_back(secondary);
        region.grouping.lastRepeats = true;
        region.minimumGrouping = primary + 1;
        qint64 power = 1;
        for (std::size_t n = 1; n <= primary + 3; ++n, power *= 10) {
            if (locale.toString(power).contains(locale.groupSeparator())) {
                region.minimumGrouping = n;
                break;
            }
        }
    }

    return region;
}

Region systemRegion() {
    return regionOf(QLocale::system());
}

namespace {

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::optional<Region> regionNamed(std::string_view name) {
    const std::optional<RegionName> parsed = parseRegionName(name);
    if (!parsed)
        return std::nullopt;
    if (parsed->plain)
        return regionOf(QLocale::c());
    const QString language = latin1(parsed->language);
    const QString script = latin1(parsed->script);
    const QString territory = latin1(parsed->territory);
    // Qt widens what it does not know (it_ZZ becomes it_IT): take only an exact match.
    const QLocale locale(language + u'_' + (script.isEmpty() ? QString() : script + u'_') +
                         territory);
    if (QLocale::languageToCode(locale.language()) != language ||
        QLocale::territoryToCode(locale.territory()) != territory ||
        (!script.isEmpty() && QLocale::scriptToCode(locale.script()) != script))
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
