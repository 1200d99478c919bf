// Every region Qt knows: what the calculator writes reads back, and the typical road gives the
// same amounts in each region's style.

#include "currencyconverter.h"
#include "keypad.h"
#include "presskey.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

struct Value {
    const char* name;
    double value;
    std::optional<std::int64_t> cents; // CurrencyText read back; nothing when beyond the range
};

const Value Values[] = {
    {"zero", 0, 0},
    {"negative half", -0.5, -50},
    {"negative amount", -1936.27, -193627},
    {"half a cent", 0.005, 1},
    {"decimal half", 1.005, 101},
    {"sum of tenths", 0.1 + 0.2, 30},
    {"one euro in lire", 1936.27, 193627},
    {"carry into the trillions", 999999999999.995, 100000000000000},
    {"beyond the cents count", 1e20, std::nullopt},
    {"small", 1.5e-5, 0},
};

// Half the last unit a pattern shows (a decimal half rounds away from the binary value it
// stands for), and the 15 digits a double's text keeps.
double tolerance(double value, const char* pattern) {
    const double unit = std::string_view(pattern).ends_with("00") ? 0.01 : 1.0;
    return unit / 2 * (1 + 1e-9) + std::fabs(value) * 1e-14;
}

std::vector<std::string> regions() {
    std::vector<std::string> names = NumberText::knownLocales();
    EXPECT_GT(names.size(), 300u);
    return names;
}

TEST(EveryRegion, WrittenTextsReadBack) {
    std::size_t checks = 0;
    const std::vector<std::string> names = regions();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const NumberText region = *NumberText::forLocale(name);
        for (const char* pattern : {"0.", "-0."}) {
            EXPECT_EQ(region.ParseNumber(region.FormatNumber(0, pattern)), 0);
            ++checks;
        }
        EXPECT_EQ(region.FormatNumber(0, "."), region.decimalSeparator());
        for (const Value& value : Values) {
            SCOPED_TRACE(value.name);
            const std::string general = region.NumberToText(value.value);
            EXPECT_EQ(region.NumberToText(region.ParseNumber(general)), general);
            EXPECT_NEAR(region.ParseNumber(general), value.value, std::fabs(value.value) * 1e-14);
            for (const char* pattern : {"##,##0.00", "##,##", "##,##.00"}) {
                const std::string written = region.FormatNumber(value.value, pattern);
                const std::optional<double> read = region.tryParseNumber(written);
                ASSERT_TRUE(read) << written;
                EXPECT_NEAR(*read, value.value, tolerance(value.value, pattern)) << written;
                EXPECT_EQ(region.FormatNumber(*read, pattern), written);
            }
            const std::string currency = region.CurrencyText(value.value, 2);
            const std::optional<Decimal> amount = region.ParseDecimal(currency);
            EXPECT_EQ(amount.has_value(), value.cents.has_value()) << currency;
            if (amount && value.cents) {
                EXPECT_EQ(amount->cents, *value.cents) << currency;
            }
            checks += 6;
        }
        const Decimal largest{std::numeric_limits<std::int64_t>::max()};
        EXPECT_EQ(region.ParseDecimal(region.FormatNumber(largest, "##,##0.00")), largest);
        ++checks;
    }
    RecordProperty("regions", static_cast<int>(names.size()));
    RecordProperty("checks", static_cast<int>(checks));
    std::cout << "checked " << names.size() << " regions, " << std::size(Values)
              << " values and the largest exact amount: " << checks << " round trips\n";
}

TEST(EveryRegion, TypicalRoad) {
    for (const std::string& name : regions()) {
        SCOPED_TRACE(name);
        Keypad keypad(*NumberText::forLocale(name));
        CurrencyConverter converter(keypad);
        keypad.Reset();
        for (const char* caption : {"1", "2", "+", "3", "=", "Euro"})
            pressKey(*findKey(caption), keypad, converter);
        const std::string separator =
            QLocale(QString::fromStdString(name)).decimalPoint().toStdString();
        EXPECT_EQ(keypad.Readout, "15");
        EXPECT_EQ(keypad.ConversionLine, "\u20AC 0" + separator + "01");
    }
}

} // namespace
