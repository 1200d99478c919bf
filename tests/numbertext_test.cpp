// SPDX-License-Identifier: GPL-3.0-or-later
#include "exactliteral.h"
#include "numbertext.h"
#include "regionstyle.h"

#include <gtest/gtest.h>

namespace {

// One FormatNumber case. The value is read through exactLiteral. The expected text is rewritten by
// regional() into each test region's separators and grouping, so every row is written only once.
struct FormatRow {
    const char* name;
    const char* value; // an exact decimal
    NumberPattern pattern;
    const char* expected; // en_US style
};

// Halves round away from zero in both signs: "-0.005" gives "-0.01" and "-2.5" gives "-3". A
// negative that rounds to zero prints "0" with no minus. A carry can add a whole group:
// "999999999999.995" becomes "1,000,000,000,000.00". GroupedDecimals writes no zero before the
// separator (".30").
const FormatRow FormatRows[] = {
    {"zero with point", "0", ZeroPoint, "0."},
    {"point alone", "0", PointAlone, "."},
    {"minus zero with point", "0", MinusZeroPoint, "-0."},
    {"cents", "1936.27", GroupedCents, "1,936.27"},
    {"cents of zero", "0", GroupedCents, "0.00"},
    {"half a cent rounds up", "0.005", GroupedCents, "0.01"},
    {"decimal half rounds up", "1.005", GroupedCents, "1.01"},
    {"negative half rounds away", "-0.005", GroupedCents, "-0.01"},
    {"millions", "1234567.891", GroupedCents, "1,234,567.89"},
    {"every digit of a long amount", "92233720368547758.07", GroupedCents,
     "92,233,720,368,547,758.07"},
    {"negative cents", "-0.05", GroupedCents, "-0.05"},
    {"whole", "1936.5", GroupedWhole, "1,937"},
    {"whole zero is never blank", "0", GroupedWhole, "0"},
    {"negative rounding to zero", "-0.4", GroupedWhole, "0"},
    {"whole half away from zero", "-2.5", GroupedWhole, "-3"},
    {"whole large", "1e20", GroupedWhole, "100,000,000,000,000,000,000"},
    {"two decimals below one", "0.3", GroupedDecimals, ".30"},
    {"two decimals of zero", "0", GroupedDecimals, ".00"},
    {"two decimals negative", "-0.3", GroupedDecimals, "-.30"},
    {"two decimals carry", "999999999999.995", GroupedDecimals, "1,000,000,000,000.00"},
};

// The value is already an ExactNumber, so a row can hold the result of arithmetic such as 1/3,
// which has no finite decimal to write as a literal.
struct TextRow {
    const char* name;
    ExactNumber value;
    const char* expected; // en_US style
};

const TextRow TextRows[] = {
    {"whole number", exactLiteral("8"), "8"},
    {"tenth", exactLiteral("0.1"), "0.1"},
    {"sum shown as keyed", exactLiteral("0.1") + exactLiteral("0.2"), "0.3"},
    {"negative", exactLiteral("-2.5"), "-2.5"},
    {"fifteen digits", exactLiteral("1") / 3, "0.333333333333333"},
    {"last digit half away from zero", exactLiteral("2") / 3, "0.666666666666667"},
    {"exact half rounds away", exactLiteral("-0.1234567890123455"), "-0.123456789012346"},
    {"rounding carries into a new digit", exactLiteral("9.999999999999995"), "10"},
    {"smallest fixed form", exactLiteral("0.0001"), "0.0001"},
    {"large", exactLiteral("1e20"), "1E+20"},
    {"fifteen whole digits turn to exponent form", exactLiteral("999999999999999.5"), "1E+15"},
    {"small", exactLiteral("1.5e-5"), "1.5E-05"},
    {"beyond fifteen digits", exactLiteral("123456789012345678"), "1.23456789012346E+17"},
    {"largest shown", exactLiteral("1.797693134862324999e308"), "1.79769313486232E+308"},
    {"far below a double", exactLiteral("1e-400"), "1E-400"},
};

// The text is rewritten per region by regional(), and the value is compared exactly. ParseNumber
// gives zero for any text it cannot read; it does not fail. The read limit is on the value itself,
// not on the written exponent: "0.1E-10000" is 1e-10001 and gives zero, not 1e-10000.
struct ParseRow {
    const char* name;
    const char* text;  // en_US style
    const char* value; // an exact decimal
};

const ParseRow ParseRows[] = {
    {"trailing separator", "5.", "5"},
    {"no integer digit", ".5", "0.5"},
    {"grouped", "1,234,567.5", "1234567.5"},
    {"negative", "-12.25", "-12.25"},
    {"exponent", "1E+20", "1e20"},
    {"small exponent", "1.5E-05", "1.5e-5"},
    {"decimal fraction exactly", "0.1", "0.1"},
    {"every keyed digit", "123456789012345678.25", "123456789012345678.25"},
    {"empty reads as zero", "", "0"},
    {"lone minus reads as zero", "-", "0"},
    {"letters read as zero", "abc", "0"},
    {"two points read as zero", "1.2.3", "0"},
    {"beyond a double", "1E+400", "1e400"},
    {"below a double", "1E-400", "1e-400"},
    {"beyond what can be read is no number", "1E+10001", "0"},
    {"and below it too, never a value ten times larger", "0.1E-10000", "0"},
    {"the read limits themselves", "1E-10000", "1e-10000"},
};

// Each TEST_P runs once per TestRegions entry. text() builds NumberText from the hand-made region,
// so expectations never come from the code under test.
class NumberTextTest : public testing::TestWithParam<RegionStyle> {
protected:
    NumberText text() const { return NumberText(handMadeRegion(GetParam())); }
};

// Each written text must match the regional expectation. It must also come back unchanged after
// ParseNumber and a second FormatNumber, so the formatter never writes something the parser reads
// as a different amount.
TEST_P(NumberTextTest, FormatNumberPatterns) {
    const NumberText region = text();
    for (const FormatRow& row : FormatRows) {
        SCOPED_TRACE(row.name);
        const std::string written = region.FormatNumber(exactLiteral(row.value), row.pattern);
        EXPECT_EQ(written, regional(row.expected, GetParam()));
        // A pattern with the point but neither whole digits nor decimals prints the separator by
        // itself, as the "point alone" row's "." shows.
        const bool separatorAlone =
            row.pattern.point && !row.pattern.wholeDigits && !row.pattern.decimals;
        if (!separatorAlone) { // which holds no number to read back
            EXPECT_EQ(region.FormatNumber(region.ParseNumber(written), row.pattern), written);
        }
    }
}

// Only the text must be stable, not the value. 1/3 reads back as 0.333333333333333, a different
// number that writes the same fifteen digits.
TEST_P(NumberTextTest, NumberToTextReadsBack) {
    const NumberText region = text();
    for (const TextRow& row : TextRows) {
        SCOPED_TRACE(row.name);
        const std::string written = region.NumberToText(row.value);
        EXPECT_EQ(written, regional(row.expected, GetParam()));
        EXPECT_EQ(region.NumberToText(region.ParseNumber(written)), written);
    }
}

TEST_P(NumberTextTest, ParseNumber) {
    const NumberText region = text();
    for (const ParseRow& row : ParseRows) {
        SCOPED_TRACE(row.name);
        // Values are compared as exact decimals, so "0.1" must give exactly one tenth, and
        // "123456789012345678.25" must keep every digit.
        EXPECT_EQ(region.ParseNumber(regional(row.text, GetParam())), exactLiteral(row.value));
    }
}

// Each instance is named after its locale, such as "en_US", so a failure names the region that
// broke.
INSTANTIATE_TEST_SUITE_P(Regions, NumberTextTest, testing::ValuesIn(TestRegions),
                         [](const auto& info) { return std::string(info.param.locale); });

// tryParseNumber reports the refusals that ParseNumber turns into zero. The second text is
// 1e-10001. The third has a million-digit exponent, far past any integer type. 1E+10000 itself is
// accepted, so the limit is inclusive.
TEST(NumberText, TextsBeyondTheReadLimitsAreRefused) {
    const NumberText region(handMadeRegion("en_US"));
    EXPECT_FALSE(region.tryParseNumber("1E+10001"));
    EXPECT_FALSE(region.tryParseNumber("0." + std::string(10'000, '0') + "1"));
    EXPECT_FALSE(region.tryParseNumber("1E+" + std::string(1'000'000, '9')));
    EXPECT_TRUE(region.tryParseNumber("1E+10000"));
}

// Windows' grouping setting: a last size of 0 repeats the one before it, and without it the
// digits above the last group stay together. Written, read back exactly as written, and no
// other grouping read.
TEST(NumberText, WindowsGroupingSetting) {
    struct Row {
        const char* name;
        const char* setting;
        const char* digits;
        const char* written;
    };
    const Row rows[] = {
        {"threes", "3;0", "1234567890", "1,234,567,890"},
        {"three then twos", "3;2;0", "1234567890", "1,23,45,67,890"},
        {"one group of three", "3", "1234567890", "1234567,890"},
        {"one group, one digit above it", "3", "1234", "1,234"},
        {"three then two, no more", "3;2", "1234567890", "12345,67,890"},
        {"three then two, as many digits as both", "3;2", "12345", "12,345"},
        {"no grouping", "0", "1234567890", "1234567890"},
        {"nothing set", "", "1234567890", "1234567890"},
        {"sizes after the repeating 0 are not read", "3;0;2", "1234567", "1,234,567"},
        {"a group wider than any number", "99999999999999999999;0", "1234567890", "1234567890"},
    };
    // An en_US region that groups by threes from four digits on. Its groupDigits supplies a rival
    // grouping of the same digits, which the Windows region must refuse.
    const NumberText threes(handMadeRegion("en_US"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only the group separator and grouping are set. Every other field keeps Region's
        // defaults.
        Region windows;
        windows.groupSeparator = ",";
        windows.grouping = windowsGrouping(row.setting);
        const NumberText region(windows);
        const ExactNumber value = exactLiteral(row.digits);
        EXPECT_EQ(region.FormatNumber(value, GroupedWhole), row.written);
        // readTyped must accept exactly the text FormatNumber wrote and give back the same value.
        // ParseNumber must agree with it.
        const std::optional<TypedNumber> typed = region.readTyped(row.written);
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->value(), value);
        EXPECT_EQ(region.ParseNumber(row.written), value);
        const std::string other = threes.groupDigits(row.digits);
        // Skipped when both groupings give the same text. For example, "1234" under "3" is "1,234"
        // either way, and that text must be read.
        if (other != row.written) {
            EXPECT_FALSE(region.readTyped(other)) << other;
        }
    }
}

} // namespace
