// SPDX-License-Identifier: GPL-3.0-or-later
// Key sequences in, both display texts out, in several regions. Expected texts are written in
// en_US style and turned into each region's style by regional().

#include "calculatorcore.h"
#include "coretestview.h"
#include "exactliteral.h"
#include "pasterows.h"
#include "regionstyle.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Row {
    std::string name;
    // Splitting on blanks means several spaces or a trailing space make no difference.
    std::string keys; // captions separated by blanks
    std::string readout;
    std::string line = {};    // empty: the design-time text
    std::string message = {}; // the last warning shown, if any
};

// For example, repeated("9", 3) gives "9 9 9 ". The trailing blank is harmless because press
// splits on whitespace.
std::string repeated(std::string_view key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i)
        keys.append(key).append(" ");
    return keys;
}

// The calculator as every front end drives it, with the warnings it raised; a refused key or
// paste counts as the warning "refused".
struct Calculator {
    // Only this constructor records the region. The other two leave it null, and then Paste: text
    // is passed on unchanged.
    explicit Calculator(const RegionStyle& style) : Calculator(style.locale) { region = &style; }
    explicit Calculator(const char* locale) : Calculator(handMadeRegion(locale)) {}
    explicit Calculator(Region region) : core(std::move(region)) {}
    void note(const StepResult& result) {
        // A step that is not taken is counted as "refused" before any warnings it carries.
        if (!result.taken())
            messages.emplace_back("refused");
        // Each warning other than DivideByZero is reported as "Number too large".
        for (const Warning warning : result.warnings)
            messages.emplace_back(warning == Warning::DivideByZero ? "Can't divide by zero"
                                                                   : "Number too large");
    }
    // Captions separated by blanks; BS presses Backspace, and Paste:TEXT pastes TEXT, written
    // in en_US style and turned into the region's.
    void press(const std::string& keys) {
        // Reading words from a stream splits the keys on any run of whitespace.
        std::istringstream words(keys);
        for (std::string word; words >> word;) {
            if (word == "BS") {
                note(core.backspace());
            } else if (word.starts_with("Paste:")) {
                // The first six characters, "Paste:", are dropped.
                const std::string text = word.substr(6);
                note(core.paste(std::string_view(region ? regional(text, *region) : text)));
            } else {
                const KeyInfo* key = findKey(word);
                // A failed assertion here returns from press only, so the remaining words of the
                // row are not pressed and the row fails.
                ASSERT_NE(key, nullptr) << word;
                note(core.press(*key));
            }
        }
    }
    // Unlike press, this returns whether the paste was taken and records no message.
    bool paste(std::string_view text) { return core.paste(text).taken(); }
    CalculatorCore core;
    // This is bound from core during construction, so core has to stay declared before it; members
    // are initialised in declaration order.
    Keypad& keypad = CoreTestView::keypad(core);
    std::vector<std::string> messages;
    const RegionStyle* region = nullptr;
};

class KeypadTest : public testing::TestWithParam<RegionStyle> {
protected:
    // Each row gets a fresh calculator, so no row sees another row's state. Expected texts are
    // written in en_US style and converted for the region under test.
    void check(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name + " [" + row.keys + "]");
            Calculator calculator(GetParam());
            calculator.press(row.keys);
            EXPECT_EQ(calculator.keypad.Readout, regional(row.readout, GetParam()));
            EXPECT_EQ(calculator.core.conversionText(),
                      regional(row.line.empty() ? DesignTime : row.line, GetParam()));
            EXPECT_EQ(calculator.messages.empty() ? "" : calculator.messages.back(), row.message);
        }
    }
};

// While a number is being keyed, the readout ends with the separator ("12."). Finished results, as
// in the chains below, have none ("15").
TEST_P(KeypadTest, DigitEntry) {
    check({
        {"start-up shows zero", "", "0."},
        {"digits go before the separator", "1 2", "12."},
        {"digits after the point are appended", "1 2 . 5", "12.5"},
        {"leading zeros remain", "0 0 5", "005."},
        {"point first gives zero point", ". 5", "0.5"},
        {"second point changes nothing", "1 . 5 . 2", "1.52"},
        {"minus first becomes the sign", "- 5 3", "-53."},
        {"minus then point", "- . 5", "-0.5"},
        {"digit after operator starts anew", "5 + 7", "7."},
        {"digit after clear entry starts anew", "5 CE 7", "7.", "0."},
        {"digit after conversion starts anew", "5 Euro 7", "7.", "\u20AC 0.00"},
        {"digit after percent starts anew", "5 % 7", "7."},
        {"sign survives a conversion", "- Euro 7", "-7.", "\u20AC 0.00"},
    });
}

// Chains run left to right with no precedence: 2 + 3 gives 5, + 4 gives 9, and X 2 gives 18.
TEST_P(KeypadTest, OperatorChains) {
    check({
        {"typical sum", "1 2 + 3 =", "15"},
        {"chain shows running result", "2 + 3 +", "5"},
        {"chain worked left to right", "2 + 3 + 4 X 2 =", "18"},
        {"divide by zero keeps the first operand", "5 / 0 =", "5.", {}, "Can't divide by zero"},
        {"keypad goes on after divide by zero", "5 / 0 = + 2 =", "7", {}, "Can't divide by zero"},
        {"repeated equals", "5 + 3 = =", "8"},
        {"minus after equals subtracts", "5 + 3 = - 2 =", "6"},
        {"negative first operand", "- 5 + 3 =", "-2"},
        {"negative second operand", "5 + - 3 =", "2"},
        {"minus minus", "5 - - 3 =", "8"},
        {"second minus keeps the sign", "- -", "-0."},
        {"last operator wins", "5 + X 3 =", "15"},
        {"operator first is only recorded", "+ 5 =", "5."},
        {"general text rounds to 15 digits", "0 . 1 + 0 . 2 =", "0.3"},
        {"thirds", "1 / 3 =", "0.333333333333333"},
        {"large result in exponent form",
         "1 0 0 0 0 0 0 0 0 0 0 X 1 0 0 0 0 0 0 0 0 0 0 =", "1E+20"},
        {"small result in exponent form", "1 . 5 / 1 0 0 0 0 0 =", "1.5E-05"},
        {"negative zero shows as zero", "0 X - 5 =", "0"},
    });
}

// "5 + CE Lire" converts the first operand: 5 × 1936.27 = 9681.35, which rounds to "L. 9,681".
TEST_P(KeypadTest, PercentAndClears) {
    check({
        {"percent of the readout", "5 0 %", "0.5"},
        {"percent multiplies", "5 0 X 1 0 % =", "5"},
        {"percent replaces the pending operator", "2 0 0 + 1 0 % =", "20"},
        {"percent after two operands keeps the keypad working", "5 + 3 % 2 =", "10"},
        {"and the next keys work as usual", "5 + 3 % 2 = + 1 =", "11"},
        {"clear entry keeps the calculation", "5 + 3 CE 4 =", "9", "0."},
        {"clear entry after an operator is a keyed zero", "5 + CE =", "5", "0."},
        {"and multiplies as zero", "5 X CE =", "0", "0."},
        {"and converts the first operand", "5 + CE Lire", "5.00", "L. 9,681"},
        {"the next digit replaces the cleared zero", "5 + CE 0 7 =", "12", "0."},
        {"clear everything", "5 + 3 C", "0.", "0."},
        {"clear after divide by zero", "5 / 0 = C", "0.", "0.", "Can't divide by zero"},
    });
}

// In "1 . 0 0 5 Lire", the readout rounds to 1.01 first, and 1.01 × 1936.27 = 1955.63 gives 1,956.
// Converting the keyed 1.005 would give 1945.95, so 1,946.
TEST_P(KeypadTest, Conversions) {
    check({
        {"typical road", "1 2 + 3 = Euro", "15", "\u20AC 0.01"},
        {"conversion finishes the calculation", "1 2 + 3 Euro", "15", "\u20AC 0.01"},
        {"one euro in lire", "1 9 3 6 . 2 7 Euro", "1,936", "\u20AC 1.00"},
        {"lire to whole lire", "1 Lire", "1.00", "L. 1,936"},
        {"lire rounded up", "0 . 3 Lire", ".30", "L. 581"},
        {"lire rounded down", "0 . 5 Lire", ".50", "L. 968"},
        {"negative lire", "- 0 . 2 Lire", "-.20", "L. -387"},
        {"negative lire past the half", "- 0 . 3 Lire", "-.30", "L. -581"},
        {"division finished first", "1 / 4 Lire", ".25", "L. 484"},
        {"zero lire", "0 Euro", "0", "\u20AC 0.00"},
        {"less than a cent", "0 . 4 Euro", "0", "\u20AC 0.00"},
        {"second euro conversion", "0 Euro Euro", "0", "\u20AC 0.00"},
        {"lone minus converts as zero", "5 + - Euro", "0", "\u20AC 0.00"},
        // Official changeover tables.
        {"1,000 lire", "1 0 0 0 Euro", "1,000", "\u20AC 0.52"},
        {"10,000 lire", "1 0 0 0 0 Euro", "10,000", "\u20AC 5.16"},
        {"100,000 lire", "1 0 0 0 0 0 Euro", "100,000", "\u20AC 51.65"},
        {"1,000,000 lire", "1 0 0 0 0 0 0 Euro", "1,000,000", "\u20AC 516.46"},
        {"43.90 euro", "4 3 . 9 0 Lire", "43.90", "L. 85,002"},
        // The line converts the amount the readout shows, so the two displays agree.
        {"euro rounded to the cent first", "1 . 0 0 5 Lire", "1.01", "L. 1,956"},
        {"a result rounded to the cent first", "5 0 / 7 Lire", "7.14", "L. 13,825"},
        {"a third of a euro", "1 / 3 Lire", ".33", "L. 639"},
        {"lire rounded to the whole lira first", "9 . 6 8 1 3 5 Euro", "10", "\u20AC 0.01"},
        {"a product past 15 digits converts whole",
         "1 2 3 4 5 6 7 0 0 . 0 0 5 X 1 9 3 6 . 2 7 = Euro", "239,045,504,519",
         "\u20AC 123,456,700.01"},
        {"the next key goes on from the euro shown", "1 . 0 0 5 Lire X 1 0 0 =", "101", "L. 1,956"},
        {"and from the cents of a result", "5 0 / 7 Lire X 1 0 0 =", "714", "L. 13,825"},
        {"and from the whole lire shown", "9 . 6 8 1 3 5 Euro + 0 =", "10", "\u20AC 0.01"},
        {"a third after lire", "1 / 3 Lire X 3 =", "0.99", "L. 639"},
    });
}

TEST_P(KeypadTest, Faults) {
    // A 400-digit number can be keyed and shown, but the result rows expect "Number too large"
    // while the keyed text stays in the readout.
    const std::string nines = repeated("9", 400);
    const std::string ninesText = std::string(400, '9') + ".";
    const std::string big = "2 " + repeated("0", 20); // 2E+20 lire: beyond the cents count in euro
    // 50 × 1936.27 = 96,813.5 lands exactly on a half, and it rounds up to 96,814.
    check({
        {"lone minus reads as zero", "5 + - + 3 =", "-3"},
        {"half a lira rounds up", "5 0 Lire", "50.00", "L. 96,814"},
        {"another half", "1 5 0 Lire", "150.00", "L. 290,441"},
        {"zero lire in lire", "0 Lire", ".00", "L. 0"},
        {"percent stores the first operand", "1 0 % 5 +", "0.5"},
        {"result beyond a double", nines + "X 1 0 =", ninesText, {}, "Number too large"},
        {"percent of a number beyond a double", nines + "%", ninesText, {}, "Number too large"},
        {"euro of a number beyond a double", nines + "Euro", ninesText, {}, "Number too large"},
        {"lire of a number beyond a double", nines + "Lire", ninesText, {}, "Number too large"},
        {"euro beyond the cents count",
         big + "Euro",
         "200000000000000000000.",
         {},
         "Number too large"},
        {"keypad goes on after too large", nines + "X 1 0 = C 2 + 2 =", "4", "0.",
         "Number too large"},
    });
}

TEST_P(KeypadTest, InputLimits) {
    // The longest number a paste or the keys take. One more digit after it is refused.
    const std::string most(MostTypedDigits, '7');
    const std::string tiny = "0." + std::string(998, '0') + "1"; // 1E-999, the smallest held
    check({
        {"a number takes at most the most digits",
         "Paste:" + most + " 7",
         most + ".",
         {},
         "refused"},
        {"the point still goes in, a zero does not",
         "Paste:" + most + " . 0",
         most + ".",
         {},
         "refused"},
        {"a longer paste is refused", "Paste:" + most + "7", "0.", {}, "refused"},
        {"a digit below the smallest held is refused",
         "Paste:" + tiny.substr(0, tiny.size() - 1) + "0 1",
         tiny.substr(0, tiny.size() - 1) + "0",
         {},
         "refused"},
        {"the smallest held is kept", "Paste:" + tiny + " X 1 =", "1E-999"},
        {"a result below it is zero", "Paste:" + tiny + " / 1 0 =", "0"},
        {"percent shrinks to zero", "Paste:" + tiny + " %", "0"},
        {"a chain of tiny factors is zero", "Paste:" + tiny + " X Paste:" + tiny + " X 2 =", "0"},
        {"a huge keyed number is too large to compute",
         "Paste:" + most + " X 1 =",
         most + ".",
         {},
         "Number too large"},
    });
}

// Keys for a number written in en_US style ("1936.27" gives "1 9 3 6 . 2 7 ").
std::string keysFor(std::string_view number) {
    // Every character, including the point, becomes its own caption followed by a blank.
    std::string keys;
    for (char c : number)
        keys.append(1, c).append(" ");
    return keys;
}

TEST_P(KeypadTest, ExactNumbers) {
    // 15 digits and 294 zeros make 309 digits, shown as "1.79769313486232E+308". The next line has
    // 16 digits and 293 zeros, the same length.
    const std::string largestShown = keysFor("179769313486232" + std::string(294, '0'));
    const std::string firstBeyond = keysFor("1797693134862325" + std::string(293, '0'));
    check({
        {"statement check leaves no residue",
         "2 6 7 4 . 6 0 + 1 2 3 6 . 4 7 - 3 9 1 1 . 0 7 =", "0"},
        {"tenths add up exactly", "0 . 1 + 0 . 2 - 0 . 3 =", "0"},
        {"a product of tenths", "1 . 1 X 3 - 3 . 3 =", "0"},
        {"a third times three is one", "1 / 3 X 3 =", "1"},
        {"shown digits round half away from zero", "2 / 3 =", "0.666666666666667"},
        {"negative results round away too", "- 2 / 3 =", "-0.666666666666667"},
        {"a result stays exact after equals", "1 / 3 = X 3 =", "1"},
        {"a third stays whole after equals", "1 0 / 3 = - 3 =", "0.333333333333333"},
        {"a 17-digit sum keeps its last digit",
         keysFor("100000000000000000") + "+ 1 = - " + keysFor("100000000000000000") + "=", "1"},
        {"a percent result stays exact", "1 / 3 = % = X 9 0 0 =", "1"},
        {"an exact result converts", "1 / 3 = X 3 Lire", "1.00", "L. 1,936"},
        {"percent of a third", "1 / 3 = 1 %", "0.01"},
        {"tiny results keep their exponent", "1 / 1 " + repeated("0", 400) + "=", "1E-400"},
        {"largest magnitude shown", largestShown + "+ 0 =", "1.79769313486232E+308"},
        {"just beyond it is too large",
         firstBeyond + "+ 0 =",
         "1797693134862325" + std::string(293, '0') + ".",
         {},
         "Number too large"},
        {"euro rounded once", "1 9 3 6 2 7 4 4 1 7 6 Euro", "19,362,744,176",
         "\u20AC 10,000,022.81"},
        {"lire rounded once", "5 1 6 4 5 7 0 4 . 3 7 Lire", "51,645,704.37", "L. 100,000,028,000"},
        {"keyed digits are kept", keysFor("123456789012345678") + "Euro", "123,456,789,012,345,678",
         "\u20AC 63,760,110,424,861.04"},
        {"euro cents of an exact result", "1 0 0 0 / 3 X 3 Euro", "1,000", "\u20AC 0.52"},
        {"negative amounts round away from zero", "- 9 . 6 8 1 3 5 Euro", "-10", "\u20AC -0.01"},
    });
}

// Each row keys digits, points and minus signs and then removes some, checking what the readout
// and the next keys do.
TEST_P(KeypadTest, Backspace) {
    check({
        {"removes the last digit", "1 2 3 BS", "12."},
        {"removes a fraction digit", "1 . 2 5 BS", "1.2"},
        {"removes the point when it came last", "1 2 . BS 3", "123."},
        {"last digit leaves zero", "7 BS", "0."},
        {"and the next digit starts anew", "7 BS 5", "5."},
        {"a keyed minus stays when the last digit goes", "- 5 BS", "-0."},
        {"and signs the next digit", "- 5 BS 3", "-3."},
        {"a minus after an operator stays", "5 + - 3 BS 4 =", "1"},
        {"a pasted minus stays", "Paste:-5 BS 3", "-3."},
        {"the zero left is the second operand", "1 2 + 5 BS =", "12"},
        {"and converts with the first", "6 + 7 BS Lire", "6.00", "L. 11,618"},
        {"and multiplies the sum so far", "3 + 1 BS X 4 =", "12"},
        {"the next digit replaces the zero left", "1 2 + 5 BS 7 =", "19"},
        {"a pasted point goes as if typed", "Paste:.5 BS BS 4", "4."},
        {"back before the point gives back the zero CE left", "8 - CE . 7 BS BS 6", "6.", "0."},
        {"and the zero Backspace left", "1 2 + 5 BS Paste:.5 BS BS 4", "4."},
        {"and goes back to the first operand", "1 2 + Paste:.5 BS BS", "12."},
        {"a result comes back exact", "1 / 3 = . BS X 3 =", "1"},
        {"emptied entry counts as cleared", "5 + 3 BS BS 4 =", "9"},
        {"nothing after an operator", "5 + BS", "5."},
        {"nothing after a result", "2 + 3 = BS", "5"},
        {"nothing after a conversion", "1 Lire BS", "1.00", "L. 1,936"},
        {"continues a number after removing", "1 2 BS 5 + 1 =", "16"},
        {"a point that began the number leaves no zero", ". BS 5", "5."},
        {"and keeps a waiting minus", "- . BS 5", "-5."},
        {"after an operator the result stays shown", "5 + . BS", "5."},
        {"and the next digit starts the second operand", "5 + . BS 3 =", "8"},
        {"fraction digits first, then the point", ". 5 BS BS 7", "7."},
        {"a point after a keyed zero keeps the zero", "0 . BS 5", "05."},
    });
}

TEST_P(KeypadTest, Paste) {
    // Each paste goes in after "2 X", so an accepted number becomes the second operand of a
    // multiplication.
    for (const PasteRow& row : PasteRows) {
        SCOPED_TRACE(row.name);
        Calculator calculator(GetParam().locale);
        calculator.press("2 X");
        // This calculator was built from the locale alone, so the row's text is converted to the
        // region here rather than by press.
        const bool accepted = calculator.paste(regional(row.text, GetParam()));
        // A null readout in a row means the paste must be refused, and the readout then stays
        // "2.".
        EXPECT_EQ(accepted, row.readout != nullptr);
        EXPECT_EQ(calculator.keypad.Readout,
                  regional(row.readout ? row.readout : "2.", GetParam()));
        if (accepted) { // the pasted number is the second operand, as if typed
            calculator.press("=");
            // The row's readout is in en_US style, which exactLiteral reads, whatever the region
            // under test.
            EXPECT_EQ(calculator.keypad.readoutValue(), 2 * exactLiteral(row.readout));
        }
    }
}

TEST(KeypadPaste, LireMarkBeforeOrAfter) {
    // This local PasteRow hides the one from pasterows.h within this test.
    struct PasteRow {
        const char* locale;
        const char* text;
        const char* readout;
    };
    for (const PasteRow& row :
         {PasteRow{"en_US", "1,936 L.", "1936."}, PasteRow{"en_US", "L.387", "387."},
          PasteRow{"it_IT", "1.936.270 L.", "1936270,"},
          PasteRow{"it_IT", "L. 1.936,5", "1936,5"}}) {
        Calculator calculator(row.locale);
        EXPECT_TRUE(calculator.paste(row.text)) << row.text;
        EXPECT_EQ(calculator.keypad.Readout, row.readout);
    }
}

TEST(KeypadPaste, GroupedWithLeadingZeroIsAnotherRegionsDecimal) {
    // A leading zero with a group separator after it is refused in each of these regions.
    for (const auto& [locale, text] :
         {std::pair{"en_US", "0,001"}, std::pair{"hi_IN", "05,152"}, std::pair{"it_IT", "0.588"}}) {
        Calculator calculator(locale);
        EXPECT_FALSE(calculator.paste(text)) << locale << " " << text;
    }
}

TEST(KeypadPaste, SwissTakeEitherApostrophe) {
    // de_CH takes both the ASCII apostrophe and U+2019 as its group separator, with or without a
    // lire mark.
    for (const char* text : {"1'234.56", "1\u2019234.56", "L. 1'936'270"}) {
        Calculator swiss("de_CH");
        EXPECT_TRUE(swiss.paste(text)) << text;
    }
    Calculator swiss("de_CH");
    EXPECT_TRUE(swiss.paste("1'234.56"));
    EXPECT_EQ(swiss.keypad.Readout, "1234.56");
    // Apostrophes out of their group places are refused, and en_US takes no apostrophe at all.
    EXPECT_FALSE(swiss.paste("12'34.5"));
    Calculator american("en_US");
    EXPECT_FALSE(american.paste("1'234.56"));
}

TEST(KeypadPaste, ExponentFormsTheCalculatorWrites) {
    Calculator italian("it_IT");
    // The region's decimal comma shows in the exponent form "1,5E-05", and pasting it back yields
    // the plain digits "0,000015".
    italian.press("1 . 5 / 1 0 0 0 0 0 =");
    ASSERT_EQ(italian.keypad.Readout, "1,5E-05");
    EXPECT_TRUE(italian.paste(italian.keypad.Readout));
    EXPECT_EQ(italian.keypad.Readout, "0,000015");
}

TEST(KeypadPaste, KeyedMinusStays) {
    Calculator calculator("en_US");
    // The keyed minus signs the pasted digit. Later, -5 + 3 - 2 gives -4.
    calculator.press("-");
    EXPECT_TRUE(calculator.paste("5"));
    EXPECT_EQ(calculator.keypad.Readout, "-5.");
    calculator.press("+ 3 - ");
    EXPECT_TRUE(calculator.paste("2"));
    calculator.press("=");
    EXPECT_EQ(calculator.keypad.Readout, "-4");
}

TEST(KeypadPaste, AnyBlankGroupsWhereTheRegionGroupsWithOne) {
    // fr_FR takes a space, a no-break space (U+00A0) and a narrow no-break space (U+202F) as its
    // group, and a trailing euro mark is accepted.
    for (const char* text : {"1 234,56", "1\u00A0234,56", "1\u202F234,56", "12 345 678,9 \u20AC"}) {
        Calculator french("fr_FR");
        EXPECT_TRUE(french.paste(text)) << text;
    }
    Calculator french("fr_FR");
    EXPECT_TRUE(french.paste("1 234,56"));
    EXPECT_EQ(french.keypad.Readout, "1234,56");
    EXPECT_FALSE(french.paste("1 23 4,5")); // blanks out of their places
    Calculator american("en_US");
    EXPECT_FALSE(american.paste("1 234.56")); // a blank is not its separator
}

TEST(KeypadPaste, RegionsOwnFormOnly) {
    Calculator italian("it_IT");
    // it_IT refuses a point as the decimal, and en_US refuses a comma as the decimal.
    EXPECT_FALSE(italian.paste("1.5"));
    EXPECT_EQ(italian.keypad.Readout, "0,");
    EXPECT_FALSE(italian.paste("12.34,5"));
    Calculator american("en_US");
    EXPECT_FALSE(american.paste("1,5"));
    EXPECT_FALSE(american.paste("12,34.5"));
    EXPECT_TRUE(american.paste("1.5"));
    // A hand-built region whose minus sign is U+2212. Its readout still shows the minus as "-".
    Region sv;
    sv.name = "sv_SE";
    sv.decimalSeparator = ",";
    sv.groupSeparator = "\u00A0";
    sv.minusSign = "\u2212";
    Calculator swedish(sv);
    EXPECT_TRUE(swedish.paste("\u22121\u00A0234,5")); // its own minus and group
    EXPECT_EQ(swedish.keypad.Readout, "-1234,5");
}

TEST(KeypadPaste, GroupedAsTheRegionsSettingSays) {
    // A grouping of just "3" puts a separator only before the last three whole digits, so
    // "1234567,890" is accepted and "1,234,567,890" is not.
    Region oneGroup; // Windows' "3": one group of three and no more
    oneGroup.groupSeparator = ",";
    oneGroup.grouping = windowsGrouping("3");
    Calculator calculator(oneGroup);
    EXPECT_FALSE(calculator.paste("1,234,567,890"));
    EXPECT_TRUE(calculator.paste("1234567,890"));
    EXPECT_EQ(calculator.keypad.Readout, "1234567890.");
    // After a conversion the readout is grouped by the same setting, giving "1234567,890".
    calculator.press("Euro");
    EXPECT_EQ(calculator.keypad.Readout, "1234567,890");
}

// Each region in TestRegions runs every TEST_P above, and its locale names the instance.
INSTANTIATE_TEST_SUITE_P(Regions, KeypadTest, testing::ValuesIn(TestRegions),
                         [](const auto& info) { return std::string(info.param.locale); });

TEST(KeypadFields, EqualsLeavesOneOperandAndEqualsPending) {
    Calculator calculator("en_US");
    calculator.press("1 2 + 3 =");
    // After "=", one operand is kept and the pending operator becomes Equals, so a following
    // operator goes on from the result.
    EXPECT_EQ(calculator.keypad.OperandCount, 1);
    EXPECT_EQ(calculator.keypad.PendingOperator, Operation::Equals);
    EXPECT_EQ(calculator.keypad.EntryState, EntryKind::OPS);
}

TEST(KeypadFields, OperandCountNeverPassesTwo) {
    Calculator calculator("en_US");
    // Repeated "%" and "=" presses must keep OperandCount between 0 and 2.
    calculator.press("5 + 3 % % % % 2 % % = = %");
    EXPECT_LE(calculator.keypad.OperandCount, 2);
    EXPECT_GE(calculator.keypad.OperandCount, 0);
}

TEST(KeypadFields, ClearAllStoresZeroOperands) {
    Calculator calculator("en_US");
    // "C" after a division by zero restores every field to its start-up value.
    calculator.press("5 / 0 = C");
    EXPECT_EQ(calculator.keypad.Accumulator, (OperandValue{ExactNumber(0), {}}));
    EXPECT_EQ(calculator.keypad.Operand, (OperandValue{ExactNumber(0), {}}));
    EXPECT_EQ(calculator.keypad.OperandCount, 0);
    EXPECT_EQ(calculator.keypad.EntryState, EntryKind::NONE);
    EXPECT_EQ(calculator.keypad.PendingOperator, Operation::None);
}

TEST(KeypadFields, ResetTwiceIsResetOnce) {
    Calculator once("it_IT");
    Calculator twice("it_IT");
    once.press("5 + 3");
    twice.press("5 + 3");
    // Resetting twice must leave the same state as resetting once, field by field.
    once.keypad.Reset();
    twice.keypad.Reset();
    twice.keypad.Reset();
    EXPECT_EQ(once.keypad.Readout, twice.keypad.Readout);
    EXPECT_EQ(once.keypad.Accumulator, twice.keypad.Accumulator);
    EXPECT_EQ(once.keypad.OperandCount, twice.keypad.OperandCount);
    EXPECT_EQ(once.keypad.EntryState, twice.keypad.EntryState);
    EXPECT_EQ(once.keypad.PendingOperator, twice.keypad.PendingOperator);
    EXPECT_EQ(once.keypad.DecimalEntered, twice.keypad.DecimalEntered);
}

} // namespace
