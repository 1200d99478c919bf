// SPDX-License-Identifier: GPL-3.0-or-later
// What both windows take from the core: the keyboard, a step's result, the tape's place, long
// amounts, and the name a tape is saved under.

#include "calculatorcore.h"
#include "regionstyle.h"
#include "screenfit.h"

#include <gtest/gtest.h>

namespace {

// One row of the keyboard table: a key given either by name or by the character typed, whether
// Ctrl is held and whether the focus is on the picture, with the action expected back; caption is
// left null for every action but Press.
struct KeyboardRow {
    const char* name;
    NamedKey named;
    char32_t typed;
    bool control, onPicture;
    KeyboardAction action;
    const char* caption = nullptr; // the key Press presses
};

// Rows cover the same character with and without Ctrl ('c' is nothing alone and Copy with Ctrl)
// and the same key on and off the picture (Enter differs there, Escape does not).
const KeyboardRow KeyboardRows[] = {
    {"a digit", NamedKey::None, U'7', false, false, KeyboardAction::Press, "7"},
    {"a comma is the point", NamedKey::None, U',', false, false, KeyboardAction::Press, "."},
    {"star is times", NamedKey::None, U'*', false, false, KeyboardAction::Press, "X"},
    {"e converts to euro", NamedKey::None, U'e', false, false, KeyboardAction::Press, "Euro"},
    {"c is no clear", NamedKey::None, U'c', false, false, KeyboardAction::None},
    {"Enter is equals", NamedKey::Enter, 0, false, false, KeyboardAction::Press, "="},
    {"Enter on the picture opens it", NamedKey::Enter, 0, false, true, KeyboardAction::OpenPicture},
    {"Escape clears all, on the picture too", NamedKey::Escape, 0, false, true,
     KeyboardAction::Press, "C"},
    {"Delete clears the entry", NamedKey::Delete, 0, false, false, KeyboardAction::Press, "CE"},
    {"Backspace", NamedKey::Backspace, 0, false, false, KeyboardAction::Backspace},
    {"Ctrl+C copies", NamedKey::None, U'c', true, false, KeyboardAction::Copy},
    {"Ctrl+V pastes", NamedKey::None, U'V', true, false, KeyboardAction::Paste},
    {"Ctrl+T shows the tape", NamedKey::None, U't', true, false, KeyboardAction::ToggleTape},
    {"Ctrl with a digit is nothing", NamedKey::None, U'5', true, false, KeyboardAction::None},
    {"Space is the focused key's own", NamedKey::None, U' ', false, false, KeyboardAction::None},
};

TEST(Keyboard, EveryWindowTypesTheSameKeys) {
    for (const KeyboardRow& row : KeyboardRows) {
        SCOPED_TRACE(row.name);
        const KeyboardCommand command =
            keyboardCommand(row.named, row.typed, row.control, row.onPicture);
        EXPECT_EQ(command.action, row.action);
        // A row without a caption must yield a null key, so any non-Press action that still names
        // a key fails here.
        EXPECT_EQ(command.key, row.caption ? findKey(row.caption) : nullptr);
    }
}

TEST(Step, AWarningComesBackAfterTheStepWithItsLine) {
    CalculatorCore core(handMadeRegion("en_US"));
    // The tape is recorded before the first key so that the lines the = step adds can be counted.
    core.recordTape();
    for (const char* caption : {"5", "/", "0"})
        core.press(*findKey(caption));
    const StepResult result = core.press(*findKey("="));
    // The warning comes back with the result of the = step that divided by zero.
    EXPECT_EQ(result.warnings, std::vector<Warning>{Warning::DivideByZero});
    EXPECT_EQ(result.newLines, 2u);  // "0 =" and the warning's own line
    EXPECT_EQ(core.readout(), "5."); // the step is whole when the window hears of it
    // A warning belongs to its own step only: the next press reports none.
    EXPECT_TRUE(core.press(*findKey("1")).warnings.empty());
}

TEST(Step, APasteSaysWhyItIsRefused) {
    CalculatorCore core(handMadeRegion("it_IT"));
    EXPECT_EQ(core.paste(std::string_view("abc")).refusal, Refusal::NoNumber);
    // 1101 nines are refused for their count, while 100,000 letters are refused as no number, so
    // the kind of text is judged before its length.
    EXPECT_EQ(core.paste(std::u16string(1101, u'9')).refusal, Refusal::TooManyDigits);
    EXPECT_EQ(core.paste(std::u16string(100'000, u'x')).refusal, Refusal::NoNumber);
    // Each refused paste leaves the readout at its start, in the Italian form with a decimal
    // comma.
    EXPECT_EQ(core.readout(), "0,");
    // The euro sign and the Italian grouping dots are accepted; the readout keeps only the digits
    // and the comma.
    EXPECT_TRUE(core.paste(u"\u20AC 1.234,5").taken());
    EXPECT_EQ(core.readout(), "1234,5");
    EXPECT_EQ(core.pasteExample(), "1.234,56");
    EXPECT_EQ(core.rateText(), "1.936,27");
}

// calculator is where the calculator stands before placing, tape is where the tape is expected,
// and calculatorLeft is the calculator's left edge afterward.
struct PlaceRow {
    const char* name;
    ScreenRect calculator;
    ScreenRect tape;
    int calculatorLeft;
};

TEST(TapePlace, BesideTheCalculatorAndOnTheScreen) {
    const ScreenRect screen{0, 0, 1280, 1000};
    // Traced with the arguments below: in the first row the tape starts at 100 + 212 + 8 = 320; in
    // the third the right side has 1280 − 1000 − 8 = 272 and the left 300 − 8 = 292, neither fits
    // 360 but both fit 240, so the tape takes the left's 292.
    const PlaceRow rows[] = {
        {"on the right", {100, 50, 212, 261}, {320, 50, 360, 261}, 100},
        {"on the left where the screen ends first",
         {1000, 50, 212, 261},
         {632, 50, 360, 261},
         1000},
        {"narrower, on the roomier side", {300, 50, 700, 522}, {0, 50, 292, 522}, 300},
        {"no room even for the narrowest: the calculator moves over",
         {200, 50, 1000, 522},
         {1008, 50, 272, 522},
         0},
        {"a calculator as wide as the screen: the tape over its edge",
         {0, 50, 1280, 522},
         {1040, 50, 240, 522},
         0},
        {"no taller than the screen", {0, 600, 212, 1100}, {220, 0, 360, 1000}, 0},
    };
    for (const PlaceRow& row : rows) {
        SCOPED_TRACE(row.name);
        // 360 is the wanted tape width, 240 the narrowest it may be and 8 the gap beside the
        // calculator, as the rows' figures show.
        EXPECT_EQ(tapePlace(row.calculator, 360, 240, screen, 8),
                  (TapePlacement{row.tape, row.calculatorLeft}));
    }
}

TEST(LongAmounts, TheMiddleGoesAndBothEndsStay) {
    const std::u16string amount = u"L. 1234567890123456789";
    const auto upTo = [](std::size_t most) {
        return [most](std::u16string_view text) { return text.size() <= most; };
    };
    // The first 3 characters stay as a prefix and the rest is cut to fit: "L. " + "123" + "…" +
    // "789" is exactly 10 characters.
    EXPECT_EQ(cutInTheMiddle(amount, 3, upTo(10)), u"L. 123\u2026789");
    EXPECT_EQ(cutInTheMiddle(amount, 3, upTo(2)), u"L. \u2026"); // the mark stays whole
    // No group separator beside the "…", where it would read as part of it.
    EXPECT_EQ(cutInTheMiddle(u"L. 239.045.676.112.456.768.370", 3, upTo(19)),
              u"L. 239.045\u2026768.370");
    const std::u16string huge(10'000, u'7');
    // Whatever the measure allows, the result holds at most MostMeasuredCharacters + 1 characters,
    // so a 10,000-digit amount is still cut.
    EXPECT_EQ(cutInTheMiddle(huge, 0, upTo(1'000'000)).size(), MostMeasuredCharacters + 1);

    const std::u16string digits = u"123456789012345678901234567890123456789012345678901234567890"
                                  u"123456789012345678901234567890123456789012345678901234567890"
                                  u"12345678901234567890123456789012345678901234567890123456789X"
                                  u"YZ";
    // digits has 182 characters ending in "XYZ", which the tip is expected to split into lines of
    // 60 and to shorten after two of them.
    const std::u16string tip = amountTip(digits);
    EXPECT_TRUE(
        tip.starts_with(digits.substr(0, 60) + u"\n" + digits.substr(60, 60) + u"\n\u2026"));
    EXPECT_TRUE(tip.ends_with(u"XYZ")); // the last digits, always
    // A short amount comes back unchanged, separators and all.
    EXPECT_EQ(amountTip(u"1,234.5"), u"1,234.5");
}

TEST(TapeSave, TheNameSaysTheTypeElseTheChosenTypeAddsIt) {
    struct Row {
        const char* name;
        std::u16string path;
        TapeFileKind chosen;
        std::u16string expectedPath;
        TapeFileKind expected;
    };
    // An extension is looked for only in the last part of the path and compared without case, and
    // a known one decides the kind; an unknown one stays and the chosen kind's extension is added
    // after it.
    const Row rows[] = {
        {"no extension", u"/home/a/tape", TapeFileKind::Csv, u"/home/a/tape.csv",
         TapeFileKind::Csv},
        {"a dotted folder", u"/home/a/v1.2/tape", TapeFileKind::Text, u"/home/a/v1.2/tape.txt",
         TapeFileKind::Text},
        {"the name's own type wins", u"C:\\Users\\a\\tape.TXT", TapeFileKind::Csv,
         u"C:\\Users\\a\\tape.TXT", TapeFileKind::Text},
        {"another extension is kept", u"/tmp/tape.2026", TapeFileKind::Csv, u"/tmp/tape.2026.csv",
         TapeFileKind::Csv},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TapeSaveChoice choice = tapeSaveChoice(row.path, row.chosen);
        EXPECT_EQ(choice.path, row.expectedPath);
        EXPECT_EQ(choice.kind, row.expected);
    }
}

} // namespace

namespace {

// Presses a space-separated list of key captions, with "BS" as Backspace; runs of spaces give
// empty words, which are skipped.
void press(CalculatorCore& core, std::string_view keys) {
    while (!keys.empty()) {
        const std::size_t end = std::min(keys.find(' '), keys.size());
        const std::string_view word = keys.substr(0, end);
        if (word == "BS")
            core.backspace();
        else if (!word.empty())
            core.press(*findKey(word));
        // At the last word, end equals the size, so the min keeps remove_prefix from going past
        // the end.
        keys.remove_prefix(std::min(end + 1, keys.size()));
    }
}

} // namespace

// The user changes the regional settings while a calculation is under way: the calculator goes
// on as if it had started in the new region, with every display and key the same from then on.
TEST(RegionChange, TheCalculationGoesOnAsInTheNewRegion) {
    const char* const sequences[] = {
        "1 2 3 4 . 5",
        "1 2 .",
        "- 5",
        "1 / 3 =",
        "1 0 0 0 0 0 0 Euro",
        "2 5 . 5 Lire",
        "1 2 3 4 5 6 7 8 Lire",
        "8 - CE . 7 BS BS",
        ".",
        "5 X",
        "1 2 + 3 %",
        "1 2 + 3 = 4",
        "9 9 9 9 X 9 9 9 9 =",
        "0 . 0 0 5 X",
    };
    // The four changes go round in a ring, so each region is once a start and once a target.
    const std::pair<const char*, const char*> changes[] = {
        {"en_US", "it_IT"}, {"it_IT", "de_CH"}, {"de_CH", "fr_FR"}, {"fr_FR", "en_US"}};
    for (const auto& [from, to] : changes)
        for (const char* keys : sequences) {
            SCOPED_TRACE(std::string(from) + " to " + to + ": " + keys);
            // changed begins in the old region and is switched after the keys; native has been in
            // the new one from the start and is the yardstick.
            CalculatorCore changed(handMadeRegion(from)), native(handMadeRegion(to));
            press(changed, keys);
            press(native, keys);
            changed.changeRegion(handMadeRegion(to));
            EXPECT_EQ(changed.readout(), native.readout());
            EXPECT_EQ(changed.conversionText(), native.conversionText());
            // Each further key is pressed on both cores and compared at once, so a difference that
            // appears only later in the calculation is caught.
            for (const char* more : {"BS", "1", ".", "5", "+", "2", "=", "Euro"}) {
                press(changed, more);
                press(native, more);
                // ASSERT ends the whole test at the first difference, and the trace names the
                // region pair, the sequence and the key.
                ASSERT_EQ(changed.readout(), native.readout()) << "after " << more;
                ASSERT_EQ(changed.conversionText(), native.conversionText()) << "after " << more;
            }
        }
}
