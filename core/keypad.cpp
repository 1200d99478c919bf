// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypad.h"

#include <algorithm>

namespace {
constexpr std::int16_t MaxOperands = 2; // counting further would only lock the keypad

// The decimals of an operand taken as keyed (or pasted), for the tape to show it so; none for
// a result, which the tape shows as the readout did.
std::optional<int> keyedDecimals(const OperandValue& operand, std::string_view separator) {
    const std::string& text = operand.shown;
    if (text.empty() || text.find_first_not_of("-0123456789") == 0)
        return std::nullopt;
    const std::size_t point = text.find(separator);
    if (point == std::string::npos)
        return text.find_first_not_of("0123456789", text.starts_with('-') ? 1 : 0) ==
                       std::string::npos
                   ? std::optional<int>(0)
                   : std::nullopt; // a conversion's grouped amount: not keyed, shown as shown
    const std::string_view fraction = std::string_view(text).substr(point + separator.size());
    if (fraction.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return static_cast<int>(fraction.size());
}
} // namespace

Keypad::Keypad(NumberText numberText)
    : numberText_(std::move(numberText)),
      separator_(numberText_.FormatNumber(ExactNumber(0), PointAlone)),
      zero_(numberText_.FormatNumber(ExactNumber(0), ZeroPoint)) {}

void Keypad::report(Warning warning) {
    record([&] { return TapeLine{.kind = TapeKind::Warning, .warning = warning}; });
    raised_.push_back(warning);
}

ExactNumber Keypad::numberOf(const OperandValue& operand) {
    return operand.value.value_or(ExactNumber(0));
}

std::string Keypad::textOf(const OperandValue& operand) const {
    if (!operand.shown.empty())
        return operand.shown;
    return operand.value ? numberText_.NumberToText(*operand.value) : std::string();
}

ExactNumber Keypad::readoutValue() const {
    return shownResult_ ? *shownResult_ : numberText_.ParseNumber(Readout);
}

OperandValue Keypad::readoutOperand() const {
    if (shownResult_)
        return {*shownResult_, {}};
    return {numberText_.ParseNumber(Readout), Readout};
}

void Keypad::showResult(const OperandValue& operand) {
    Readout = textOf(operand);
    if (operand.shown.empty())
        shownResult_ = operand.value;
    else
        shownResult_.reset(); // the text reads back as the value
}

void Keypad::showAmount(std::string text) {
    Readout = std::move(text);
    shownResult_.reset();
    placeholderZero_ = false;
}

void Keypad::Reset() {
    DecimalEntered = false;
    OperandCount = 0;
    EntryState = EntryKind::NONE;
    PendingOperator = Operation::None;
    showAmount(zero_);
}

bool Keypad::takesDigit(int index) const {
    if (EntryState != EntryKind::NUMS || (placeholderZero_ && !DecimalEntered))
        return true; // a new number
    // Counted only near the limit, so that a key's cost does not grow with the number.
    if (Readout.size() >= MostTypedDigits &&
        static_cast<std::size_t>(std::ranges::count_if(
            Readout, [](char c) { return c >= '0' && c <= '9'; })) >= MostTypedDigits)
        return false;
    if (!DecimalEntered || index == 0 || Readout.find_first_of("123456789") != std::string::npos)
        return true;
    // Only zeros so far, all but perhaps one of them after the point: a non-zero digit here
    // would be worth 10^-(fraction digits + 1).
    const std::size_t fraction = Readout.size() - Readout.find(separator_) - separator_.size();
    return -static_cast<std::int64_t>(fraction) - 1 >= SmallestExponent;
}

void Keypad::PressDigit(int index) {
    if (index < 0 || index >= DigitKeys || !takesDigit(index))
        return;
    const std::string_view digit = numberCaption(index);
    if (EntryState != EntryKind::NUMS) {
        Readout = separator_;
        DecimalEntered = false;
        pointBeganEntry_ = false;
    } else if (placeholderZero_ && !DecimalEntered) {
        Readout = Readout.starts_with('-') ? "-" + separator_ : separator_; // the digit replaces 0
    }
    placeholderZero_ = false;
    shownResult_.reset();
    if (DecimalEntered) {
        Readout += digit;
    } else {
        // Before the decimal point the readout is digits and a trailing separator, so the
        // separator's first occurrence is the last one; finding it from the end keeps a key's
        // cost independent of the number's length.
        std::size_t at = Readout.ends_with(separator_) ? Readout.size() - separator_.size()
                                                       : Readout.find(separator_);
        if (at == std::string::npos)
            at = Readout.size();
        Readout.insert(at, digit);
    }
    if (EntryState == EntryKind::NEG)
        Readout.insert(0, "-");
    EntryState = EntryKind::NUMS;
}

void Keypad::PressDecimal() {
    if (EntryState != EntryKind::NUMS) {
        pointBeganEntry_ = true;
        readoutBeforePoint_ = Readout;
        resultBeforePoint_ = shownResult_;
        stateBeforePoint_ = EntryState;
        placeholderBeforePoint_ = placeholderZero_;
        placeholderZero_ = false;
    } else if (!DecimalEntered) {
        pointBeganEntry_ = false;
        placeholderBeforePoint_ = placeholderZero_; // a zero CE or Backspace left, before it
    }
    if (EntryState == EntryKind::NEG)
        showAmount(numberText_.FormatNumber(ExactNumber(0), MinusZeroPoint));
    else if (EntryState != EntryKind::NUMS)
        showAmount(zero_);
    DecimalEntered = true;
    EntryState = EntryKind::NUMS;
}

void Keypad::PressOperator(int index) {
    if (index < 0 || index >= OperatorKeys)
        return;
    const Operation operation = operatorMeaning(index);
    const bool entered = EntryState == EntryKind::NUMS; // a number closed by this key
    if (entered && OperandCount < MaxOperands)
        ++OperandCount;
    placeholderZero_ = false;
    switch (OperandCount) {
    case 0:
        if (operation == Operation::Subtract && EntryState != EntryKind::NEG) {
            showAmount("-" + Readout);
            EntryState = EntryKind::NEG;
        }
        break;
    case 1:
        Accumulator = readoutOperand();
        if (entered && !conversionEquals_) {
            record([&] {
                return TapeLine{.kind = TapeKind::Operand,
                                .operation = operation,
                                .amount = numberOf(Accumulator),
                                .keyedDecimals = keyedDecimals(Accumulator, separator_)};
            });
            if (operation == Operation::Equals)
                record([&] {
                    return TapeLine{.kind = TapeKind::Result, .amount = numberOf(Accumulator)};
                });
        } else if (!entered && PendingOperator == Operation::Equals &&
                   operation != Operation::Equals) {
            // A result (or a converted amount) carried on with a new operator: without its line
            // the tape would not say how the next result follows.
            record([&] {
                return TapeLine{.kind = TapeKind::Operand,
                                .operation = operation,
                                .amount = numberOf(Accumulator)};
            });
        }
        if (operation == Operation::Subtract && EntryState != EntryKind::NUMS &&
            PendingOperator != Operation::Equals) {
            showAmount("-");
            EntryState = EntryKind::NEG;
        }
        break;
    case 2:
        Operand = readoutOperand(); // still the readout as the step found it
        {
            // A conversion after "=" converts the number keyed: no step to record.
            const bool step = !conversionEquals_ || PendingOperator != Operation::Equals;
            if (step)
                record([&] {
                    return TapeLine{.kind = TapeKind::Operand,
                                    .operation = operation,
                                    .amount = numberOf(Operand),
                                    .keyedDecimals = keyedDecimals(Operand, separator_)};
                });
            if (applyPendingOperator() && operation == Operation::Equals && step)
                record([&] {
                    return TapeLine{.kind = TapeKind::Result, .amount = numberOf(Accumulator)};
                });
        }
        showResult(Accumulator);
        OperandCount = 1;
        break;
    }
    if (EntryState != EntryKind::NEG) {
        EntryState = EntryKind::OPS;
        PendingOperator = operation;
    }
}

bool Keypad::applyPendingOperator() {
    const ExactNumber left = numberOf(Accumulator);
    const ExactNumber right = numberOf(Operand);
    ExactNumber result;
    if (PendingOperator == Operation::Add) {
        result = left + right;
    } else if (PendingOperator == Operation::Subtract) {
        result = left - right;
    } else if (PendingOperator == Operation::Multiply || PendingOperator == Operation::Percent) {
        result = left * right;
    } else if (PendingOperator == Operation::Divide) {
        if (right == 0) {
            report(Warning::DivideByZero);
            return false;
        }
        result = left / right;
    } else if (PendingOperator == Operation::Equals) {
        result = right;
    } else {
        return true;
    }
    if (beyondLargestShown(result)) {
        report(Warning::TooLarge);
        return false;
    }
    Accumulator = {boundedResult(std::move(result)), {}};
    return true;
}

void Keypad::PressPercent() {
    const ExactNumber shown = readoutValue();
    const ExactNumber value = boundedResult(scaledByPowerOfTen(shown, -2));
    if (beyondLargestShown(value)) {
        report(Warning::TooLarge);
        return;
    }
    record([&] {
        return TapeLine{.kind = TapeKind::Operand,
                        .operation = Operation::Percent,
                        .amount = shown,
                        .keyedDecimals = shownResult_
                                             ? std::nullopt
                                             : keyedDecimals({shown, Readout}, separator_)};
    });
    showResult({value, {}});
    EntryState = EntryKind::Ops;
    PendingOperator = Operation::Percent;
    if (OperandCount < MaxOperands && ++OperandCount == 1)
        Accumulator = {value, {}}; // as an operator key would, so the first operand is not lost
    DecimalEntered = true;
}

void Keypad::ClearEntry() {
    record([&] { return TapeLine{.kind = TapeKind::ClearEntry}; });
    showAmount(zero_);
    conversionLine = {Currency::None, zero_};
    lineWritten_ = true;
    DecimalEntered = false;
    pointBeganEntry_ = false;
    if (OperandCount > 0) {
        // With a first operand stored, the cleared entry is a keyed zero: "5 + CE =" gives 5.
        EntryState = EntryKind::NUMS;
        placeholderZero_ = true;
    } else {
        EntryState = EntryKind::CE;
    }
}

void Keypad::ClearAll() {
    record([&] { return TapeLine{.kind = TapeKind::Clear}; });
    conversionLine = {Currency::None, zero_};
    lineWritten_ = true;
    Accumulator = {ExactNumber(0), {}};
    Operand = {ExactNumber(0), {}};
    Reset(); // which shows zero in the readout
}

void Keypad::backspace() {
    if (EntryState != EntryKind::NUMS || !Readout.ends_with(DecimalEntered ? "" : separator_))
        return;
    if (DecimalEntered) {
        if (!Readout.ends_with(separator_)) {
            Readout.pop_back(); // a fraction digit
        } else if (pointBeganEntry_) {
            Readout = readoutBeforePoint_; // no digit was keyed before the point
            shownResult_ = resultBeforePoint_;
            EntryState = stateBeforePoint_;
            placeholderZero_ = placeholderBeforePoint_; // the zero CE or Backspace left
            DecimalEntered = false;
            pointBeganEntry_ = false;
        } else {
            DecimalEntered = false; // the point was the last key; the separator stays as before it
            placeholderZero_ = placeholderBeforePoint_;
        }
        return;
    }
    // Before the point the readout is an optional minus, digits and the separator.
    const std::size_t at = Readout.size() - separator_.size();
    if (at > 0 && Readout[at - 1] != '-')
        Readout.erase(at - 1, 1);
    if (Readout.find_first_of("0123456789") == std::string::npos) {
        // The minus was keyed, not a digit: it stays in front of the zero left behind.
        Readout = Readout.starts_with('-') ? "-" + zero_ : zero_;
        placeholderZero_ = true;
    }
}

void Keypad::enterNumber(const TypedNumber& number) {
    const bool keyedMinus = EntryState == EntryKind::NEG;
    // A number that starts with its point goes in as typed: Backspace can go back before it.
    pointBeganEntry_ = number.whole.empty() && number.point;
    if (pointBeganEntry_) {
        readoutBeforePoint_ = Readout;
        resultBeforePoint_ = shownResult_;
        stateBeforePoint_ = EntryState;
        placeholderBeforePoint_ = placeholderZero_;
    }
    std::string text = number.negative || keyedMinus ? "-" : "";
    text += number.whole.empty() ? "0" : number.whole;
    text += separator_;
    text += number.fraction;
    showAmount(std::move(text));
    DecimalEntered = number.point;
    EntryState = EntryKind::NUMS;
}

void Keypad::changeRegion(NumberText next) {
    const std::string nextSeparator = next.FormatNumber(ExactNumber(0), PointAlone);
    // A text in the same form in the new region: a number as keyed (digits, the separator, a
    // minus), else the first of the forms the keypad writes that gives the text back.
    const auto again = [&](const std::string& text) -> std::string {
        if (text.empty() || text == "-")
            return text;
        if (const std::optional<TypedNumber> keyed = numberText_.readTyped(text)) {
            const std::string old = (keyed->negative ? "-" : "") +
                                    (keyed->whole.empty() ? std::string() : keyed->whole) +
                                    (keyed->point ? separator_ : "") + keyed->fraction;
            if (old == text)
                return (keyed->negative ? "-" : "") + keyed->whole +
                       (keyed->point ? nextSeparator : "") + keyed->fraction;
        }
        const std::optional<ExactNumber> value = numberText_.tryParseNumber(text);
        if (!value)
            return text;
        for (const NumberPattern& pattern :
             {ZeroPoint, MinusZeroPoint, PointAlone, GroupedCents, GroupedWhole, GroupedDecimals})
            if (numberText_.FormatNumber(*value, pattern) == text)
                return next.FormatNumber(*value, pattern);
        return next.NumberToText(*value);
    };
    Readout = again(Readout);
    if (lineWritten_ || conversionLine.currency != Currency::None) // else the design's "0."
        conversionLine.amount = again(conversionLine.amount);
    Accumulator.shown = again(Accumulator.shown);
    Operand.shown = again(Operand.shown);
    readoutBeforePoint_ = again(readoutBeforePoint_);
    numberText_ = std::move(next);
    separator_ = nextSeparator;
    zero_ = numberText_.FormatNumber(ExactNumber(0), ZeroPoint);
}
