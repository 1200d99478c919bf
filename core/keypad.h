// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "displays.h"
#include "keytable.h"
#include "numbertext.h"
#include "operandvalue.h"
#include "tape.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One euro in a replaced currency, exactly as the law fixed it (1936.27 lire); the same in both
// directions. 1 for the euro.
ExactNumber rateOf(Currency currency);
// The rate in the region's style with its six significant figures: 1,936.27, 340.750.
std::string rateText(Currency currency, const NumberText& region);
// An amount of a currency as the line and the tape show it: to its unit, with a whole digit
// ("0.52", "1,936").
NumberPattern amountPattern(Currency currency);

// The kind of the last input. Only NUMS (a number is being keyed in) and NEG (a minus waits for
// the number it signs) change what keys do; OPS (after an operator key) and Ops (after the
// percent key) behave alike.
enum class EntryKind { NONE, NUMS, OPS, Ops, NEG, CE };

// The calculator's keypad: two displays, a few fields, and one operation per key. The readout is
// a text in the region's style with an exact value; operands are exact values read once when
// taken; arithmetic works left to right as keys come.
class Keypad {
public:
    explicit Keypad(NumberText numberText);

    // The warnings the last operation raised, in order, taken once (a conversion's "=" step
    // and the conversion can each raise one); the keys go on working after them.
    std::vector<Warning> takeWarnings() { return std::exchange(raised_, {}); }
    // Receives each line of the tape as a step completes; no sink, no tape.
    using TapeSink = std::function<void(TapeLine)>;
    void setTapeSink(TapeSink sink) { tapeSink_ = std::move(sink); }

    const NumberText& numberText() const { return numberText_; }
    // The readout as a number: the exact result it shows after an operator step or the percent
    // key, else the number its text holds (the one being keyed in, or a conversion's amount).
    ExactNumber readoutValue() const;
    // An operand as a number (no value reads as 0), and as the text it is shown as.
    static ExactNumber numberOf(const OperandValue& operand);
    std::string textOf(const OperandValue& operand) const;

    // The two displays, shown exactly as written here. Both show "0." until the first key.
    std::string Readout = "0.";
    ConversionLine conversionLine;

    OperandValue Accumulator; // first operand, then the running result
    OperandValue Operand;     // second operand of the step in progress
    bool DecimalEntered = false;
    std::int16_t OperandCount = 0; // 0, 1 or 2
    EntryKind EntryState = EntryKind::NONE;
    Operation PendingOperator = Operation::None;

    void Reset();
    void PressDigit(int index);
    void PressDecimal();
    void PressOperator(int index);
    void PressPercent();
    void ClearEntry();
    void ClearAll();
    // The "Euro" and "Lire" keys: each finishes the calculation in progress as "=" does, then
    // converts the amount the readout shows in its own currency (the chosen currency's unit, or
    // cents), rounded half away from zero, and shows the converted amount, rounded the same way
    // to its own unit, on the line. "Lire" converts to the chosen currency, the lira unless
    // another is chosen.
    void ConvertToEuro();
    void ConvertToLire();
    // The currency "Euro" converts from and "Lire" to.
    Currency currency() const { return currency_; }
    void setCurrency(Currency currency) { currency_ = currency; }
    // Converts the readout, an amount of the chosen currency, to another replaced currency through
    // the euro, as "Euro" and "Lire" do; nothing for the chosen currency itself or the euro.
    void convertTo(Currency target);

    // Removes the last digit keyed into the number being keyed in, or its decimal point if that
    // came last; in any other state it does nothing. With no digit left the entry is cleared; a
    // point that began the number leaves things as they were before it.
    void backspace();
    // Whether the digit key may go in: a number keyed holds at most MostTypedDigits digits, and
    // none smaller than the calculator holds.
    bool takesDigit(int index) const;
    // Makes a number the one being keyed in, as if its digits had just been typed; a minus keyed
    // before it stays.
    void enterNumber(const TypedNumber& number);
    // Goes on in another region's style: every text shown or kept is written again as the new
    // region writes the same value in the same form; nothing else changes.
    void changeRegion(NumberText next);

private:
    void report(Warning warning);
    // Hands a line to the tape; the line is made only when a tape is kept, so that keys cost
    // nothing more without one.
    template <class MakeLine> void record(MakeLine makeLine) const {
        if (tapeSink_)
            tapeSink_(makeLine());
    }
    // Shows an amount whose text reads back as exactly that value.
    void showAmount(std::string text);
    // False, with a warning raised, when the step has no result.
    bool applyPendingOperator();
    void finishCalculation();
    void convert(Currency source, Currency target);
    // The readout as an operand: the exact result it shows, or its text as keyed.
    OperandValue readoutOperand() const;
    void showResult(const OperandValue& value);

    NumberText numberText_;
    std::string separator_; // the region's decimal separator, as formatting zero gives it
    std::string zero_;      // zero as a readout shows it, "0." or "0,"
    std::vector<Warning> raised_;
    TapeSink tapeSink_;
    // The exact result the readout shows, while it shows one; its text has only 15 digits.
    std::optional<ExactNumber> shownResult_;
    // The readout's zero stands for a number being keyed in (after Backspace removed its last
    // digit, or CE once a first operand is stored): it counts as an operand, and the next digit
    // takes its place.
    bool placeholderZero_ = false;
    // What the readout and the entry state were before a decimal point that began a number.
    bool pointBeganEntry_ = false;
    // While a conversion key presses "=" for a lone number: no step for the tape.
    bool conversionEquals_ = false;
    Currency currency_ = DefaultCurrency;
    std::string readoutBeforePoint_;
    std::optional<ExactNumber> resultBeforePoint_;
    EntryKind stateBeforePoint_ = EntryKind::NONE;
    bool placeholderBeforePoint_ = false;
    // A clear key wrote the line in the region's style; until then it shows the design's "0.".
    bool lineWritten_ = false;
};
