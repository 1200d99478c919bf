// SPDX-License-Identifier: GPL-3.0-or-later
// Every region Qt knows: what the calculator writes reads back, and the typical road gives the
// same amounts in each region's style.

#include "calculatorcore.h"
#include "exactliteral.h"
#include "numbertext.h"
#include "qtregion.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

struct Value {
    const char* name;
    const char* value; // an exact decimal
};

// Exact halves at the cents digit (0.005, 1.005, …995) test rounding, 999999999999.995 carries
// into a new digit, and 92233720368547758.07 is 2^63−1 cents, past which "1e20" lies.
const Value Values[] = {
    {"zero", "0"},
    {"negative half", "-0.5"},
    {"negative amount", "-1936.27"},
    {"half a cent", "0.005"},
    {"decimal half", "1.005"},
    {"one euro in lire", "1936.27"},
    {"carry into the trillions", "999999999999.995"},
    {"more digits than fifteen", "1234567890123456.785"},
    {"the largest exact cents count", "92233720368547758.07"},
    {"beyond the cents count", "1e20"},
    {"small", "1.5e-5"},
};

// The count check fails the calling test if Qt reports 300 or fewer regions, so a short list
// cannot let the loops pass with little checked.
std::vector<std::string> regions() {
    std::vector<std::string> names = knownRegionNames();
    EXPECT_GT(names.size(), 300u);
    return names;
}

// Checks each region in three ways: zero written in both zero patterns reads back as 0; the
// point-alone pattern writes just the decimal separator; and each value survives both the general
// text and the three grouped patterns.
TEST(EveryRegion, WrittenTextsReadBack) {
    std::size_t checks = 0;
    const std::vector<std::string> names = regions();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Dereferenced unchecked because every name from knownRegionNames() is accepted by
        // regionNamed().
        const NumberText region(*regionNamed(name));
        for (const NumberPattern& pattern : {ZeroPoint, MinusZeroPoint}) {
            const std::string zero = region.FormatNumber(ExactNumber(0), pattern);
            const std::optional<ExactNumber> read = region.tryParseNumber(zero);
            ASSERT_TRUE(read) << zero;
            EXPECT_EQ(*read, 0) << zero;
            ++checks;
        }
        EXPECT_EQ(region.FormatNumber(ExactNumber(0), PointAlone), region.decimalSeparator());
        for (const Value& row : Values) {
            SCOPED_TRACE(row.name);
            const ExactNumber value = exactLiteral(row.value);
            const std::string general = region.NumberToText(value);
            EXPECT_EQ(region.NumberToText(region.ParseNumber(general)), general);
            for (const NumberPattern& pattern : {GroupedCents, GroupedWhole, GroupedDecimals}) {
                const std::string written = region.FormatNumber(value, pattern);
                const std::optional<ExactNumber> read = region.tryParseNumber(written);
                ASSERT_TRUE(read) << written;
                // Written to the pattern's last digit, rounded once, half away from zero.
                const ExactNumber unit = pattern.decimals == 2 ? ExactNumber(1, 100) : 1;
                // The bound is inclusive: 1.005 in cents is written 1.01, read back as 1.01, and
                // differs by exactly 0.005, half the unit.
                EXPECT_LE(abs(*read - value), unit / 2) << written;
                // Rewriting the value read back must give the same text, so formatting an already
                // rounded value changes nothing.
                EXPECT_EQ(region.FormatNumber(*read, pattern), written);
            }
            checks += 4;
        }
    }
    // The counts go into gtest's XML report as well as standard output.
    RecordProperty("regions", static_cast<int>(names.size()));
    RecordProperty("checks", static_cast<int>(checks));
    std::cout << "checked " << names.size() << " regions and " << std::size(Values)
              << " values: " << checks << " round trips\n";
}

// 12 + 3 = 15 with no fraction, so the readout has no separator; 15 / 1936.27 = 0.0077… rounds to
// 0.01 €.
TEST(EveryRegion, TypicalRoad) {
    for (const std::string& name : regions()) {
        SCOPED_TRACE(name);
        CalculatorCore core(*regionNamed(name));
        for (const char* caption : {"1", "2", "+", "3", "=", "Euro"})
            core.press(*findKey(caption));
        // Taken from QLocale itself rather than from the core, so the core's separator is compared
        // against Qt's own.
        const std::string separator =
            QLocale(QString::fromStdString(name)).decimalPoint().toStdString();
        EXPECT_EQ(core.readout(), "15");
        EXPECT_EQ(core.conversionLine(), (ConversionLine{Currency::EUR, "0" + separator + "01"}));
    }
}

} // namespace
