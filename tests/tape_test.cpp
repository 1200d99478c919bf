// SPDX-License-Identifier: GPL-3.0-or-later
// The tape: the lines key sequences give, capped, and exported.

#include "calculatorcore.h"
#include "coretestview.h"
#include "exactliteral.h"
#include "regionstyle.h"
#include "tapeexport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string words(Warning warning) {
    return warning == Warning::DivideByZero ? "Can't divide by zero" : "Number too large";
}

// A core that keeps its tape, driven by captions separated by blanks.
struct Taped {
    explicit Taped(const char* locale = "en_US") : core(handMadeRegion(locale)) {
        core.recordTape();
    }
    Taped& press(const std::string& keys) {
        std::istringstream captions(keys);
        for (std::string caption; captions >> caption;) {
            const KeyInfo* key = findKey(caption);
            EXPECT_NE(key, nullptr) << caption;
            if (key)
                core.press(*key);
        }
        return *this;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> lines;
        for (std::size_t index = 0; index < core.tapeSize(); ++index)
            lines.push_back(core.tapeLineText(index, words));
        return lines;
    }
    const std::deque<TapeLine>& lines() const { return CoreTestView::tape(core).lines(); }
    const NumberText& numberText() const { return CoreTestView::numberText(core); }
    CalculatorCore core;
};

struct TapeRow {
    const char* name;
    const char* keys;
    std::vector<std::string> lines;
};

const TapeRow TapeRows[] = {
    {"a sum and its result", "1 2 + 3 =", {"12 +", "3 =", "= 15"}},
    {"a chain, left to right", "2 X 3 + 4 =", {"2 X", "3 +", "4 =", "= 10"}},
    {"an operator changed records once", "5 + X 2 =", {"5 +", "2 =", "= 10"}},
    {"going on from a result", "1 + 1 = X 3 =", {"1 +", "1 =", "= 2", "3 =", "= 6"}},
    {"a conversion with its rate", "1 0 0 0 Euro", {"L. 1,000 \u2192 \u20AC 0.52 (1,936.27)"}},
    {"a conversion of a number keyed after a result",
     "1 + 1 = 1 0 0 0 Euro",
     {"1 +", "1 =", "= 2", "L. 1,000 \u2192 \u20AC 0.52 (1,936.27)"}},
    {"a conversion finishes the sum first",
     "1 2 + 3 Lire",
     {"12 +", "3 =", "= 15", "\u20AC 15.00 \u2192 L. 29,044 (1,936.27)"}},
    {"percent", "2 0 0 X 1 0 % =", {"200 X", "10 %", "0.1 =", "= 20"}},
    {"clears", "5 CE 3 C", {"CE", "C"}},
    {"division by zero", "5 / 0 =", {"5 /", "0 =", "Can't divide by zero"}},
    {"exact after the display's digits", "1 / 3 =", {"1 /", "3 =", "= 0.333333333333333"}},
};

TEST(Tape, KeySequencesGiveTheirLines) {
    for (const TapeRow& row : TapeRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Taped().press(row.keys).texts(), row.lines);
    }
}

TEST(Tape, LinesKeepExactValuesAndShowInAnyRegion) {
    Taped taped("it_IT");
    taped.press("1 / 3 =");
    const TapeLine& result = taped.lines().back();
    EXPECT_EQ(result.amount, exactLiteral("1") / 3);
    EXPECT_EQ(tapeText(result, NumberText(handMadeRegion("de_CH")), words), "= 0.333333333333333");
    EXPECT_EQ(tapeText(result, taped.numberText(), words), "= 0,333333333333333");
}

TEST(Tape, NoTapeUnlessAsked) {
    CalculatorCore core(handMadeRegion("en_US"));
    EXPECT_EQ(core.press(*findKey("5")).newLines, 0u);
    core.press(*findKey("="));
    EXPECT_EQ(core.tapeSize(), 0u);
}

TEST(Tape, ALineReusedIsTheNumberBeingKeyedIn) {
    Taped taped;
    taped.press("1 2 + 3 = C 1 0 0 0 Euro C");
    ASSERT_TRUE(taped.core.reuseTapeLine(2).taken()); // "= 15"
    taped.press("+ 1 =");
    EXPECT_EQ(taped.core.readout(), "16");
    ASSERT_TRUE(taped.core.reuseTapeLine(4).taken()); // the conversion's € 0.52
    EXPECT_EQ(taped.core.readout(), "0.52");
    EXPECT_FALSE(taped.core.reuseTapeLine(3).taken()); // "C" has no amount
    EXPECT_EQ(taped.core.readout(), "0.52");
}

TEST(Tape, KeepsTheNewestLines) {
    Taped taped;
    for (std::size_t i = 0; i < MostTapeLines + 5; ++i)
        taped.press("C");
    taped.press("5 CE");
    EXPECT_EQ(taped.core.tapeSize(), MostTapeLines);
    EXPECT_EQ(taped.lines().back().kind, TapeKind::ClearEntry);
}

TEST(TapeExport, CsvInEachRegionsStyle) {
    Taped us("en_US");
    us.press("1 2 3 4 . 5 + 1 = 1 0 0 0 Euro");
    EXPECT_EQ(us.core.tapeFile(TapeFileKind::Csv, words),
              "\xEF\xBB\xBF"
              "Line,Key,Amount,Converted,Text\r\n"
              "1,+,1234.5,,1234.5 +\r\n"
              "2,=,1,,1 =\r\n"
              "3,=,1235.5,,= 1235.5\r\n"
              "4,Euro,1000,0.52,\"L. 1,000 \u2192 \u20AC 0.52 (1,936.27)\"\r\n");
    Taped italian("it_IT");
    italian.press("1 2 3 4 . 5 X 2 = 5 / 0 =");
    EXPECT_EQ(italian.core.tapeFile(TapeFileKind::Csv, words), "\xEF\xBB\xBF"
                                                               "Line;Key;Amount;Converted;Text\r\n"
                                                               "1;X;1234,5;;1234,5 X\r\n"
                                                               "2;=;2;;2 =\r\n"
                                                               "3;=;2469;;= 2469\r\n"
                                                               "4;/;5;;5 /\r\n"
                                                               "5;=;0;;0 =\r\n"
                                                               "6;;;;Can't divide by zero\r\n");
}

TEST(TapeExport, AmountsWithAFiniteFormKeepEveryDigit) {
    const NumberText region(handMadeRegion("en_US"));
    EXPECT_EQ(plainAmount(exactLiteral("123456789012345678901.000000000000000000001"), region),
              "123456789012345678901.000000000000000000001");
    EXPECT_EQ(plainAmount(exactLiteral("-0.05"), region), "-0.05");
    EXPECT_EQ(plainAmount(exactLiteral("1") / 3, region), "0.333333333333333");
}

} // namespace
