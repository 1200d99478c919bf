// SPDX-License-Identifier: GPL-3.0-or-later
// The tape: the lines key sequences give, capped, and exported.

#include "calculatorcore.h"
#include "coretestview.h"
#include "exactliteral.h"
#include "regionstyle.h"
#include "tapeexport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <tuple>

namespace {

// Any warning other than DivideByZero shows as "Number too large".
std::string words(Warning warning) {
    return warning == Warning::DivideByZero ? "Can't divide by zero" : "Number too large";
}

// 2026-12-13T10:15:30+01:00
constexpr TapeTime SomeTime{1'797'153'330, 3600};

// A core that keeps its tape, driven by captions separated by blanks, on a clock that stands.
struct Taped {
    // recordTape is needed before any key, because a core without it keeps no lines (see
    // NoTapeUnlessAsked). The clock always returns SomeTime, so every line carries the same time.
    explicit Taped(const char* locale = "en_US") : core(handMadeRegion(locale)) {
        core.recordTape();
        core.setClock([] { return SomeTime; });
    }
    // Captions are split on whitespace and looked up with findKey. An unknown caption fails the
    // test but is skipped, so the remaining keys still run. Returning *this lets a test chain
    // press and texts.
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
    // Lines are rendered oldest first through tapeLineText, using words for warnings, in the
    // core's own region.
    std::vector<std::string> texts() const {
        std::vector<std::string> lines;
        for (std::size_t index = 0; index < core.tapeSize(); ++index)
            lines.push_back(core.tapeLineText(index, words));
        return lines;
    }
    // Both accessors reach inside the core through CoreTestView, for checks that the public texts
    // cannot make.
    const std::deque<TapeLine>& lines() const { return CoreTestView::tape(core).lines(); }
    const NumberText& numberText() const { return CoreTestView::numberText(core); }
    CalculatorCore core;
};

struct TapeRow {
    const char* name;
    const char* keys;
    std::vector<std::string> lines;
};

// An operand line is the number followed by the operator pressed after it. Of several operators in
// a row, only the last is kept ("5 + X 2" gives "5 +"). "=" adds a "= result" line. A conversion
// key during an open sum first writes the sum's lines. A percent line is followed by its derived
// operand (10 % then "0.1 ="). Keyed operands keep trailing zeros and every digit, while results
// show fifteen significant digits.
const TapeRow TapeRows[] = {
    {"a sum and its result", "1 2 + 3 =", {"12 +", "3 =", "= 15"}},
    {"a chain, left to right", "2 X 3 + 4 =", {"2 X", "3 +", "4 =", "= 10"}},
    {"an operator changed records once", "5 + X 2 =", {"5 +", "2 =", "= 10"}},
    {"a result going on is an operand of its own",
     "1 + 1 = X 3 =",
     {"1 +", "1 =", "= 2", "2 X", "3 =", "= 6"}},
    {"a converted amount going on is one too",
     "1 0 0 0 Euro + 5 =",
     {"L. 1,000 \u2192 \u20AC 0.52 (1,936.27)", "1000 +", "5 =", "= 1005"}},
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
    {"a keyed number as keyed, grouped",
     "1 2 3 4 . 5 0 + 0 . 0 0 0 0 1 =",
     {"1234.50 +", "0.00001 =", "= 1234.50001"}},
    {"thirty digits stay thirty digits",
     "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 + 1 =",
     {"123456789012345678901234567890 +", "1 =", "= 1.23456789012346E+29"}},
    {"a minus keyed before the number", "5 X - 2 . =", {"5 X", "-2 =", "= -10"}},
    {"a result taken on shows as a result",
     "2 / 3 = %",
     {"2 /", "3 =", "= 0.666666666666667", "0.666666666666667 %"}},
};

// Each row gets a fresh Taped, so no state or tape line carries from one row into the next.
TEST(Tape, KeySequencesGiveTheirLines) {
    for (const TapeRow& row : TapeRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Taped().press(row.keys).texts(), row.lines);
    }
}

// The line keeps the exact 1/3, not text. tapeText renders it with whatever NumberText it is
// given: de_CH gives a point, and the core's own it_IT gives a comma.
TEST(Tape, LinesKeepExactValuesAndShowInAnyRegion) {
    Taped taped("it_IT");
    taped.press("1 / 3 =");
    const TapeLine& result = taped.lines().back();
    EXPECT_EQ(result.amount, exactLiteral("1") / 3);
    EXPECT_EQ(tapeText(result, NumberText(handMadeRegion("de_CH")), words), "= 0.333333333333333");
    EXPECT_EQ(tapeText(result, taped.numberText(), words), "= 0,333333333333333");
}

// Without recordTape, press reports no new lines, and tapeSize stays zero even after "=".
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

// "5" alone writes no line, so "CE" is the newest of MostTapeLines + 6 lines. The tape keeps
// exactly MostTapeLines, dropping the oldest.
TEST(Tape, KeepsTheNewestLines) {
    Taped taped;
    for (std::size_t i = 0; i < MostTapeLines + 5; ++i)
        taped.press("C");
    taped.press("5 CE");
    EXPECT_EQ(taped.core.tapeSize(), MostTapeLines);
    EXPECT_EQ(taped.lines().back().kind, TapeKind::ClearEntry);
}

// The it_IT paste is grouped with dots. The tape line drops the grouping but keeps the region's
// decimal comma, the trailing zero and all 21 digits, which is more than the fifteen a result
// shows.
TEST(Tape, PastedNumbersShowAsPasted) {
    Taped taped("it_IT");
    ASSERT_TRUE(taped.core.paste(std::string_view("1.234.567.890.123.456.789,10")).taken());
    taped.press("+");
    EXPECT_EQ(taped.texts(), std::vector<std::string>{"1234567890123456789,10 +"});
    // and reused with every digit
    ASSERT_TRUE(taped.core.reuseTapeLine(0).taken());
    EXPECT_EQ(taped.core.readout(), "1234567890123456789,10");
}

// Each line records the clock's time when it was made and a nonzero session number. Two separate
// cores get different sessions.
TEST(Tape, LinesKeepTheirTimeAndSession) {
    Taped taped;
    taped.press("1 +");
    const TapeLine& line = taped.lines().front();
    EXPECT_EQ(line.made, SomeTime);
    EXPECT_NE(line.session, 0u);
    Taped other;
    other.press("1 +");
    EXPECT_NE(other.lines().front().session, line.session);
}

// isoText writes the local time with its offset. localDateOf takes the date in the time's own
// offset, so the west row falls a day before the UTC date of the same moment.
TEST(TapeTime, IsoTextAndLocalDay) {
    struct Row {
        const char* name;
        TapeTime time;
        const char* iso;
        LocalDate day;
    };
    const Row rows[] = {
        {"east of UTC", SomeTime, "2026-12-13T10:15:30+01:00", {2026, 12, 13}},
        {"west of UTC, the day before UTC's",
         {1'797'127'200, -5 * 3600},
         "2026-12-12T21:00:00-05:00",
         {2026, 12, 12}},
        {"a half-hour zone past midnight",
         {1'797'119'999, 5 * 3600 + 1800},
         "2026-12-13T05:29:59+05:30",
         {2026, 12, 13}},
        {"the first moment", {0, 0}, "1970-01-01T00:00:00+00:00", {1970, 1, 1}},
        {"a leap day", {951'782'400, 0}, "2000-02-29T00:00:00+00:00", {2000, 2, 29}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isoText(row.time), row.iso);
        EXPECT_EQ(localDateOf(row.time), row.day);
    }
    // tapeTimeNow must give a time that isTapeTime accepts.
    EXPECT_TRUE(isTapeTime(tapeTimeNow()));
}

TEST(Tape, DateLinesWhereTheDayOrTheSessionChanges) {
    // Only the time and session vary between rows, so every line is a Clear with nothing else set.
    const auto line = [](std::optional<TapeTime> made, std::uint64_t session) {
        return TapeLine{.kind = TapeKind::Clear, .made = made, .session = session};
    };
    // late and after lie on either side of local midnight at +01:00. westward is after's moment at
    // -01:00, where it is still late's day.
    const TapeTime late{1'797'202'500, 3600};      // 2026-12-13T23:55:00+01:00
    const TapeTime after{1'797'203'100, 3600};     // 2026-12-14T00:05:00+01:00
    const TapeTime westward{1'797'203'100, -3600}; // the same moment, still the 13th there
    struct Row {
        const char* name;
        std::deque<TapeLine> lines;
        std::vector<std::size_t> places;
    };
    // dateLinePlaces lists the indices that need a date line before them: the first timed line,
    // and any line whose local day or session differs from the line before it. Untimed lines get
    // none, so the last row places only index 2.
    const Row rows[] = {
        {"none on an empty tape", {}, {}},
        {"one before the first", {line(late, 1), line(late, 1)}, {0}},
        {"the day changes at local midnight", {line(late, 1), line(after, 1)}, {0, 1}},
        {"the day is the line's own zone's", {line(late, 1), line(westward, 1)}, {0}},
        {"a new session on the same day", {line(late, 1), line(late, 2), line(late, 2)}, {0, 1}},
        {"lines with no time get none",
         {line(std::nullopt, 0), line(std::nullopt, 0), line(late, 1)},
         {2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dateLinePlaces(row.lines), row.places);
    }
}

// The core's answer for each line of a tape, as both windows ask it.
TEST(Tape, DateLinesAsTheCoreGivesThem) {
    Taped taped;
    taped.press("1 +");
    taped.core.setClock([] { return TapeTime{SomeTime.seconds + 86'400, 3600}; });
    taped.press("2 = C");
    std::vector<bool> before;
    for (std::size_t index = 0; index < taped.core.tapeSize(); ++index)
        before.push_back(taped.core.tapeDateBefore(index));
    EXPECT_EQ(before, (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(taped.core.tapeDateBefore(4)); // past the end
    const LocalClock clock = localClockOf(*taped.core.tapeLineTime(0));
    EXPECT_EQ(std::tuple(clock.hour, clock.minute, clock.second), std::tuple(10, 15, 30));
}

// tapeLineFitted shortens a line until fits accepts it; here fits counts UTF-16 units against
// room. An operand keeps its start, its end and its operator, with "…" between. A conversion cuts
// its source amount first, then its converted amount, keeping the arrow and rate. Only as a last
// resort is the whole line cut in its middle.
TEST(Tape, ALongLineIsCutInItsMiddleKeepingTheConvertedAmount) {
    struct Row {
        const char* name;
        const char* keys;
        std::size_t room; // characters that fit
        std::u16string shown;
    };
    const Row rows[] = {
        {"a short line whole", "1 2 +", 10, u"12 +"},
        {"an operand keeps both ends and its operator", "1 2 3 4 5 6 7 8 9 0 1 +", 9,
         u"1234\u202601 +"},
        {"a conversion cuts the amount it converted", "1 2 3 4 5 6 7 8 9 0 1 2 Euro", 38,
         u"L. 123\u202612 \u2192 \u20AC 63,760,110.42 (1,936.27)"},
        {"a conversion too long for its converted amount cuts that too, its arrow kept",
         "1 2 3 4 5 6 7 8 9 0 1 2 Euro", 30, u"L. \u2026 \u2192 \u20AC 63,76\u20260.42 (1,936.27)"},
        {"a conversion too long even for its rate is cut as a whole",
         "1 2 3 4 5 6 7 8 9 0 1 2 Euro", 12, u"L. 123\u20266.27)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Taped taped;
        taped.press(row.keys);
        const auto fits = [&](std::u16string_view text) { return text.size() <= row.room; };
        EXPECT_EQ(taped.core.tapeLineFitted(taped.core.tapeSize() - 1, words, fits), row.shown);
    }
}

// tapeCopyLines joins the shown texts with the given separator, with none after the last. tapeCopy
// gives only each line's amount, joined by "\n"; a conversion gives its converted 0.52.
TEST(Tape, CopyLinesCopiesTheLinesAsShown) {
    Taped taped;
    taped.press("1 2 + 3 = 1 0 0 0 Euro");
    EXPECT_EQ(taped.core.tapeCopyLines({0, 2, 3}, words, "\r\n"),
              "12 +\r\n= 15\r\nL. 1,000 \u2192 \u20AC 0.52 (1,936.27)");
    EXPECT_EQ(taped.core.tapeCopy({0, 2, 3}, words), "12\n15\n0.52");
}

// removeTapeLines takes indices in any order. Each undo reverses the latest clear or removal, and
// lines come back at their old places among lines added since, so "6 +" stays last. After three
// undos nothing is left to undo.
TEST(Tape, DeletedLinesComeBackWhereTheyWereOnUndo) {
    Taped taped;
    taped.press("1 + 2 + 3 + 4 +");
    taped.core.removeTapeLines({3, 1});
    EXPECT_EQ(taped.texts(), (std::vector<std::string>{"1 +", "3 +"}));
    taped.press("5 +");
    taped.core.removeTapeLines({0});
    taped.core.clearTape();
    taped.press("6 +");
    taped.core.undoClearTape(); // the last first: the clear, then each removal
    EXPECT_EQ(taped.texts(), (std::vector<std::string>{"3 +", "5 +", "6 +"}));
    taped.core.undoClearTape();
    taped.core.undoClearTape();
    EXPECT_EQ(taped.texts(), (std::vector<std::string>{"1 +", "2 +", "3 +", "4 +", "5 +", "6 +"}));
    EXPECT_FALSE(taped.core.canUndoClear());
}

TEST(Tape, DeletedLinesComeBackAfterTheOldestWentAtTheCap) {
    Tape tape;
    for (std::size_t n = 0; n < MostTapeLines; ++n)
        tape.add({.kind = TapeKind::Operand,
                  .operation = Operation::Add,
                  .amount = ExactNumber(static_cast<int>(n))});
    auto removed = tape.remove({5, 7});
    tape.add({.kind = TapeKind::Clear});
    tape.add({.kind = TapeKind::Clear});
    tape.add({.kind = TapeKind::Clear}); // lines 0, 1 and 2 go
    tape.putBack(std::move(removed));
    EXPECT_EQ(tape.lines().size(), MostTapeLines);
    EXPECT_EQ(tape.lines()[2].amount, ExactNumber(5));
    EXPECT_EQ(tape.lines()[4].amount, ExactNumber(7));
}

// The date in the name is the local date in the time's own offset, so the negative offset in the
// second case gives its own day.
TEST(Tape, ADatedNameForTheSavedTape) {
    EXPECT_EQ(datedTapeName("tape", SomeTime, "csv"), "tape-2026-12-13.csv");
    EXPECT_EQ(datedTapeName("nastro", {1'797'127'200, -5 * 3600}, "pdf"), "nastro-2026-12-12.pdf");
}

// Both files start with the byte order mark and end each row with CRLF. en_US separates cells with
// commas and uses a decimal point; it_IT uses semicolons and a decimal comma. Headers and words
// follow the chosen language, amounts are plain and ungrouped, and currencies are codes. A warning
// row fills only its step and last cells.
TEST(TapeExport, CsvInEachRegionsStyleAndLanguage) {
    Taped us("en_US");
    us.press("1 2 3 4 . 5 + 1 = 1 0 0 0 Euro 0 . 2 - 1 0 % C");
    EXPECT_EQ(us.core.tapeFile(TapeFileKind::Csv, Language::English, words),
              "\xEF\xBB\xBF"
              "Line,Time,Step,Operator,Amount,Currency,Converted,Converted currency,Rate,Converted "
              "currency "
              "rate,Euro between,Warning\r\n"
              "1,2026-12-13T10:15:30+01:00,Operand,Plus,1234.5,,,,,,,\r\n"
              "2,2026-12-13T10:15:30+01:00,Operand,Equals,1,,,,,,,\r\n"
              "3,2026-12-13T10:15:30+01:00,Result,,1235.5,,,,,,,\r\n"
              "4,2026-12-13T10:15:30+01:00,Conversion,,1000,ITL,0.52,EUR,1936.27,,,\r\n"
              "5,2026-12-13T10:15:30+01:00,Operand,Minus,0.2,,,,,,,\r\n"
              "6,2026-12-13T10:15:30+01:00,Operand,Percent,10,,,,,,,\r\n"
              "7,2026-12-13T10:15:30+01:00,Clear,,,,,,,,,\r\n");
    Taped italian("it_IT");
    italian.press("1 2 3 4 . 5 X 2 = 5 / 0 = CE 2 Lire");
    EXPECT_EQ(italian.core.tapeFile(TapeFileKind::Csv, Language::Italian, words),
              "\xEF\xBB\xBF"
              "Riga;Data e ora;Passo;Operatore;Importo;Valuta;Convertito;Valuta convertita;Cambio;"
              "Cambio della valuta convertita;Euro intermedi;Avviso\r\n"
              "1;2026-12-13T10:15:30+01:00;Operando;Per;1234,5;;;;;;;\r\n"
              "2;2026-12-13T10:15:30+01:00;Operando;Uguale;2;;;;;;;\r\n"
              "3;2026-12-13T10:15:30+01:00;Risultato;;2469;;;;;;;\r\n"
              "4;2026-12-13T10:15:30+01:00;Operando;Diviso;5;;;;;;;\r\n"
              "5;2026-12-13T10:15:30+01:00;Operando;Uguale;0;;;;;;;\r\n"
              "6;2026-12-13T10:15:30+01:00;Avviso;;;;;;;;;Impossibile dividere per zero\r\n"
              "7;2026-12-13T10:15:30+01:00;Cancella il numero;;;;;;;;;\r\n"
              "8;2026-12-13T10:15:30+01:00;Conversione;;2;EUR;3873;ITL;1936,27;;;\r\n");
}

// A line with no time writes an empty Time cell. 15 needs no separator, so de_CH's style leaves no
// mark in the Amount cell.
TEST(TapeExport, ALineWithNoTimeHasAnEmptyTimeCell) {
    const std::deque<TapeLine> lines{{.kind = TapeKind::Result, .amount = ExactNumber(15)}};
    EXPECT_EQ(tapeCsv(lines, NumberText(handMadeRegion("de_CH")), tapeWords(Language::English)),
              "\xEF\xBB\xBF"
              "Line,Time,Step,Operator,Amount,Currency,Converted,Converted currency,Rate,Converted "
              "currency "
              "rate,Euro between,Warning\r\n"
              "1,,Result,,15,,,,,,,\r\n");
}

// A spreadsheet shows a word as written only when it starts with a letter: no formula (=, +, -,
// @), no number, percent or date.
TEST(TapeExport, EveryWordStartsWithALetter) {
    // Every language's words are checked. None contains a comma, semicolon, quote or line break,
    // so no word can split a cell or a row in either separator style.
    for (const TapeWords& words : TapeWordTable) {
        std::vector<std::string_view> all{
            words.line,   words.time,          words.step,      words.operation,
            words.amount, words.currency,      words.converted, words.convertedCurrency,
            words.rate,   words.convertedRate, words.viaEuro,   words.warning};
        all.insert(all.end(), words.steps.begin(), words.steps.end());
        all.insert(all.end(), words.operations.begin(), words.operations.end());
        all.insert(all.end(), words.warnings.begin(), words.warnings.end());
        for (std::string_view word : all) {
            SCOPED_TRACE(word);
            ASSERT_FALSE(word.empty());
            EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(word.front())));
            EXPECT_EQ(word.find_first_of(",;\"\r\n"), std::string_view::npos);
        }
    }
}

// Italian only when the name is "it" in either case, alone or followed by "_", "-", "." or "@".
// "ita", "i" and the rest are English.
TEST(TapeExport, LanguageOfALocaleName) {
    for (const char* name : {"it", "it_IT", "it_IT.UTF-8", "it-CH", "IT", "it@euro"})
        EXPECT_EQ(languageOf(name), Language::Italian) << name;
    for (const char* name : {"", "C", "en_US", "de_CH", "ita", "i", "POSIX"})
        EXPECT_EQ(languageOf(name), Language::English) << name;
}

// plainAmount writes every digit, ungrouped, when the value has a finite decimal form. 1/3 has
// none and falls back to fifteen significant digits.
TEST(TapeExport, AmountsWithAFiniteFormKeepEveryDigit) {
    const NumberText region(handMadeRegion("en_US"));
    EXPECT_EQ(plainAmount(exactLiteral("123456789012345678901.000000000000000000001"), region),
              "123456789012345678901.000000000000000000001");
    EXPECT_EQ(plainAmount(exactLiteral("-0.05"), region), "-0.05");
    EXPECT_EQ(plainAmount(exactLiteral("1") / 3, region), "0.333333333333333");
}

} // namespace
