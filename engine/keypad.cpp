// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypad.h"

namespace {
constexpr std::int16_t MaxOperands = 2; // counting further would only lock the keypad
}

Keypad::Keypad(NumberText numberText)
    : numberText_(std::move(numberText)), separator_(numberText_.FormatNumber(ExactNumber(0), ".")),
      zero_(numberText_.FormatNumber(ExactNumber(0), "0.")) {}

// Without a sink, messages are dropped.
void Keypad::report(std::string_view text) const {
    if (sink_)
        sink_(MessageTitle, text);
}

// A string is parsed through numberText_. A variant that holds neither a string nor a number
// counts as zero.
ExactNumber Keypad::numberOf(const OperandValue& value) const {
    if (const auto* text = std::get_if<std::string>(&value))
        return numberText_.ParseNumber(*text);
    if (const auto* number = std::get_if<ExactNumber>(&value))
        return *number;
    return 0;
}

std::string Keypad::textOf(const OperandValue& value) const {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<ExactNumber>(&value))
        return numberText_.NumberToText(*number);
    return {};
}

// Leaves Accumulator and Operand as they are; ClearAll resets those too.
void Keypad::Reset() {
    DecimalEntered = false;
    OperandCount = 0;
    EntryState = EntryKind::NONE;
    PendingOperator = Operation::None;
    Readout = zero_;
}

// A new entry starts from the bare separator. Before the point, each digit goes in just ahead of
// the separator, so with separator s the readout grows from s to 1s to 12s. After the point,
// digits are appended.
void Keypad::PressDigit(int index) {
    if (index < 0 || index >= DigitKeys)
        return;
    const std::string_view digit = numberCaption(index);
    if (EntryState != EntryKind::NUMS) {
        Readout = separator_;
        DecimalEntered = false;
        pointBeganEntry_ = false;
    }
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
    // The reset above dropped the minus that a sign key put in front. It is restored once, since
    // the state becomes NUMS.
    if (EntryState == EntryKind::NEG)
        Readout.insert(0, "-");
    EntryState = EntryKind::NUMS;
}

// A point that begins an entry records the readout and state before it, so that backspace can
// return to them. A second point in the same number changes nothing.
void Keypad::PressDecimal() {
    if (EntryState != EntryKind::NUMS) {
        pointBeganEntry_ = true;
        readoutBeforePoint_ = Readout;
        stateBeforePoint_ = EntryState;
    } else if (!DecimalEntered) {
        pointBeganEntry_ = false;
    }
    if (EntryState == EntryKind::NEG)
        Readout = numberText_.FormatNumber(ExactNumber(0), "-0.");
    else if (EntryState != EntryKind::NUMS)
        Readout = zero_;
    DecimalEntered = true;
    EntryState = EntryKind::NUMS;
}

// An operand is counted only when a number was being keyed, and the count stops at two. For 5 + 3
// -, the + stores 5 as the accumulator. The - then applies Add to 5 and 3, shows 8, and leaves
// Subtract pending.
void Keypad::PressOperator(int index) {
    if (index < 0 || index >= OperatorKeys)
        return;
    const Operation operation = operatorMeaning(index);
    if (EntryState == EntryKind::NUMS && OperandCount < MaxOperands)
        ++OperandCount;
    switch (OperandCount) {
    case 0:
        // With no operand yet, minus acts as a sign on the coming number.
        if (operation == Operation::Subtract && EntryState != EntryKind::NEG) {
            Readout.insert(0, "-");
            EntryState = EntryKind::NEG;
        }
        break;
    case 1:
        Accumulator = Readout;
        // A minus right after another operator starts a negative second operand. After Equals, the
        // minus is a subtraction from the result instead.
        if (operation == Operation::Subtract && EntryState != EntryKind::NUMS &&
            PendingOperator != Operation::Equals) {
            Readout = "-";
            EntryState = EntryKind::NEG;
        }
        break;
    case 2:
        Operand = Readout; // still the readout as the step found it
        applyPendingOperator();
        Readout = textOf(Accumulator);
        OperandCount = 1;
        break;
    }
    // While a sign is pending, the previous operator stays pending, so the minus is not taken as
    // the operation.
    if (EntryState != EntryKind::NEG) {
        EntryState = EntryKind::OPS;
        PendingOperator = operation;
    }
}

// Percent multiplies, because PressPercent has already scaled the readout by one hundredth. Equals
// makes the operand the new accumulator. A division by zero or a result too large to show is
// reported and leaves the accumulator unchanged.
void Keypad::applyPendingOperator() {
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
            report(DivideByZeroMessage);
            return;
        }
        result = left / right;
    } else if (PendingOperator == Operation::Equals) {
        result = right;
    } else {
        return;
    }
    if (beyondLargestShown(result)) {
        report(TooLargeMessage);
        return;
    }
    Accumulator = boundedResult(std::move(result));
}

// The readout is scaled by 10 to the power -2, so 50 becomes 0.5. A result too large to show is
// reported, and the readout is left as it was.
void Keypad::PressPercent() {
    const ExactNumber value = scaledByPowerOfTen(numberText_.ParseNumber(Readout), -2);
    if (beyondLargestShown(value)) {
        report(TooLargeMessage);
        return;
    }
    Readout = numberText_.NumberToText(value);
    EntryState = EntryKind::Ops;
    PendingOperator = Operation::Percent;
    if (OperandCount < MaxOperands && ++OperandCount == 1)
        Accumulator = Readout; // as an operator key would, so the first operand is not lost
    DecimalEntered = true;
}

// The accumulator, operand count and pending operator stay, so the calculation goes on with a new
// entry.
void Keypad::ClearEntry() {
    Readout = zero_;
    conversionLine = zero_;
    DecimalEntered = false;
    EntryState = EntryKind::CE;
}

void Keypad::ClearAll() {
    Readout = zero_;
    conversionLine = zero_;
    Accumulator = ExactNumber(0);
    Operand = ExactNumber(0);
    Reset();
}

void Keypad::backspace() {
    // Backspace works only while a number is being keyed. Before the point, the readout must end
    // with the separator; after it, the empty suffix always matches.
    if (EntryState != EntryKind::NUMS || !Readout.ends_with(DecimalEntered ? "" : separator_))
        return;
    if (DecimalEntered) {
        if (!Readout.ends_with(separator_)) {
            Readout.pop_back(); // a fraction digit
        } else if (pointBeganEntry_) {
            Readout = readoutBeforePoint_; // no digit was keyed before the point
            EntryState = stateBeforePoint_;
            DecimalEntered = false;
            pointBeganEntry_ = false;
        } else {
            DecimalEntered = false; // the point was the last key; the separator stays as before it
        }
        return;
    }
    // Before the point the readout is an optional minus, digits and the separator.
    const std::size_t at = Readout.size() - separator_.size();
    if (at > 0 && Readout[at - 1] != '-')
        Readout.erase(at - 1, 1);
    if (Readout.find_first_of("0123456789") == std::string::npos) {
        Readout = zero_;
        EntryState = EntryKind::CE; // as a cleared entry: the next digit starts a new number
    }
}

// Builds the readout from the typed parts and keeps a minus that a sign key left pending. An empty
// whole part shows as 0, so a whole of 3, a point and a fraction of 25 give 3s25. Clearing
// pointBeganEntry_ makes a later backspace at the separator only drop the point.
void Keypad::enterNumber(const TypedNumber& number) {
    Readout = number.negative || EntryState == EntryKind::NEG ? "-" : "";
    Readout += number.whole.empty() ? "0" : number.whole;
    Readout += separator_;
    Readout += number.fraction;
    DecimalEntered = number.point;
    EntryState = EntryKind::NUMS;
    pointBeganEntry_ = false;
}
