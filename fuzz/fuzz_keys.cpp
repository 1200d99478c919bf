// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a key sequence: the first byte chooses the region, each further byte a key
// (or Backspace, or a paste of the bytes after it). The same keys go to a keypad in en_US too.
// After every key: both texts are canonical, both regions hold the same values, a pasted readout
// enters the value shown, and a conversion shows the exact amount rounded to the lira or the cent
// in the readout and, on the line, the integer conversion of that amount.

#include "calculatorcore.h"
#include "coretestview.h"
#include "fuzzregions.h"
#include "paste.h"

#include <memory>

namespace {

const WholeNumber RateHundredths = 193627; // lire per euro, times 100

// One calculator with the warnings it raised.
struct Side {
    explicit Side(const NumberText& region) : core(region.region()) {}
    void press(const KeyInfo& key) {
        const StepResult result = core.press(key);
        messages.insert(messages.end(), result.warnings.begin(), result.warnings.end());
    }
    CalculatorCore core;
    Keypad& keypad = CoreTestView::keypad(core); // the fields the checks look at
    std::vector<Warning> messages;
};

// A number as keyed: sign, digits, the separator and the fraction, with no grouping.
std::string keyedForm(const TypedNumber& number, const NumberText& region) {
    return (number.negative ? "-" : "") + number.whole + region.decimalSeparator() +
           number.fraction;
}

// Writing what a text reads gives the text back, in one of the forms the calculator writes.
bool canonical(const std::string& text, const NumberText& region) {
    if (const std::optional<TypedNumber> keyed = region.readTyped(text);
        keyed && keyedForm(*keyed, region) == text)
        return true;
    const std::optional<ExactNumber> value = region.tryParseNumber(text);
    if (!value)
        return false;
    if (region.NumberToText(*value) == text)
        return true;
    for (const NumberPattern& pattern : {GroupedWhole, GroupedDecimals})
        if (region.FormatNumber(*value, pattern) == text)
            return true;
    return false;
}

// The conversion line's currency and amount, or nothing for the zero a clear key writes.
std::optional<std::pair<Currency, std::string_view>> splitLine(const Keypad& keypad) {
    const ConversionLine& line = keypad.conversionLine;
    if (line.currency != Currency::None)
        return std::pair{line.currency, std::string_view(line.amount)};
    require(line.amount == "0." ||
                line.amount == keypad.numberText().FormatNumber(ExactNumber(0), ZeroPoint),
            "line is neither an amount nor zero", line.amount);
    return std::nullopt;
}

std::string lineText(const Keypad& keypad) {
    return std::string(currencyPrefix(keypad.conversionLine.currency)) +
           keypad.conversionLine.amount;
}

void checkTexts(const Keypad& keypad) {
    const NumberText& region = keypad.numberText();
    // A minus keyed before a number stands in front of the readout, or alone, until it comes.
    const bool signWaiting = keypad.EntryState == EntryKind::NEG || keypad.Readout == "-";
    const std::string_view unsigned_ = signWaiting && keypad.Readout.starts_with('-')
                                           ? std::string_view(keypad.Readout).substr(1)
                                           : std::string_view(keypad.Readout);
    require((signWaiting && unsigned_.empty()) || canonical(std::string(unsigned_), region),
            "readout is not canonical", keypad.Readout);
    require(keypad.OperandCount >= 0 && keypad.OperandCount <= 2, "operand count out of 0..2",
            std::to_string(keypad.OperandCount));
    if (const auto line = splitLine(keypad)) {
        const std::optional<ExactNumber> amount = region.tryParseNumber(line->second);
        require(amount.has_value(), "line does not read back", lineText(keypad));
        const bool euro = line->first == Currency::EUR;
        require(region.FormatNumber(*amount, euro ? GroupedCents : GroupedWhole) == line->second,
                "line is not canonical", lineText(keypad));
        const std::optional<TypedNumber> pasted = readPasted(region, lineText(keypad));
        require(pasted && pasted->value() == *amount, "pasting the line changes its amount",
                lineText(keypad));
    }
    if (keypad.Readout != "-") {
        const std::optional<TypedNumber> pasted = readPasted(region, keypad.Readout);
        require(pasted && pasted->value() == region.ParseNumber(keypad.Readout),
                "pasting the readout changes its value", keypad.Readout);
    }
}

void checkSameValues(const Side& fuzzed, const Side& reference) {
    const Keypad& a = fuzzed.keypad;
    const Keypad& b = reference.keypad;
    require(a.numberText().ParseNumber(a.Readout) == b.numberText().ParseNumber(b.Readout),
            "readout differs from en_US", a.Readout + " / " + b.Readout);
    const auto lineA = splitLine(a);
    const auto lineB = splitLine(b);
    require(lineA.has_value() == lineB.has_value() &&
                (!lineA ||
                 (lineA->first == lineB->first && a.numberText().ParseNumber(lineA->second) ==
                                                      b.numberText().ParseNumber(lineB->second))),
            "line differs from en_US", lineText(a) + " / " + lineText(b));
    require(fuzzed.messages == reference.messages, "warnings differ from en_US", a.Readout);
}

// num / den as a whole number, halves away from zero.
WholeNumber halfAway(const WholeNumber& num, const WholeNumber& den) {
    const WholeNumber magnitude = (2 * abs(num) + den) / (2 * den);
    return num < 0 ? WholeNumber(-magnitude) : magnitude;
}

// The conversion of an amount in integers: whole cents of lire / 1936.27, or whole lire of
// euro × 1936.27, halves away from zero.
WholeNumber convertedInIntegers(const ExactNumber& amount, bool toEuro) {
    return toEuro ? halfAway(numeratorOf(amount) * 10000, denominatorOf(amount) * RateHundredths)
                  : halfAway(numeratorOf(amount) * RateHundredths, denominatorOf(amount) * 100);
}

// The line's amount in cents or lire, or nothing when the conversion was refused: when it raised
// a warning of its own, beyond those of the "=" step it runs first.
std::optional<WholeNumber> convertedAmount(const Side& side, std::size_t messagesBefore,
                                           std::size_t stepMessages) {
    if (side.messages.size() > messagesBefore + stepMessages)
        return std::nullopt;
    const auto line = splitLine(side.keypad);
    require(line.has_value(), "a conversion wrote no amount", lineText(side.keypad));
    const ExactNumber amount = side.keypad.numberText().ParseNumber(line->second);
    const bool euro = line->first == Currency::EUR;
    return euro ? WholeNumber(numeratorOf(amount) * 100 / denominatorOf(amount))
                : numeratorOf(amount);
}

void convert(Side& side, bool toEuro) {
    side.press(*findKey(toEuro ? KeyAction::ToEuro : KeyAction::ToLire, 0));
}

// Converts as the side is about to, checks the result against integer arithmetic, and checks
// that the same conversion of the negated amount gives the negated result.
void pressConversion(Side& side, bool toEuro) {
    Side before(side.keypad.numberText());
    before.keypad = side.keypad; // the same state, with warnings of its own
    before.press(*findKey("=")); // the conversion converts the "=" step's exact result
    const ExactNumber exact = before.keypad.readoutValue();

    const std::size_t messagesBefore = side.messages.size();
    convert(side, toEuro);
    const std::string converted = side.core.readout();
    const std::optional<WholeNumber> result =
        convertedAmount(side, messagesBefore, before.messages.size());
    if (result) {
        // The readout shows that result to the lira or the cent, and the line converts it.
        const ExactNumber shown = side.keypad.numberText().ParseNumber(converted);
        const ExactNumber rounded =
            ratioOf(halfAway(numeratorOf(exact) * (toEuro ? 1 : 100), denominatorOf(exact)),
                    toEuro ? 1 : 100);
        require(shown == rounded, "readout is not the amount rounded", converted);
        require(*result == convertedInIntegers(shown, toEuro), "line does not convert the readout",
                converted + " -> " + lineText(side.keypad));
    }

    Side negated(side.keypad.numberText());
    negated.keypad.Readout = converted.starts_with('-') ? converted.substr(1) : "-" + converted;
    negated.keypad.EntryState = EntryKind::OPS;
    negated.keypad.OperandCount = 1;
    negated.keypad.PendingOperator = Operation::Equals;
    convert(negated, toEuro);
    const std::optional<WholeNumber> negatedResult = convertedAmount(negated, 0, 0);
    require(result.has_value() == negatedResult.has_value() &&
                (!result || *negatedResult == -*result),
            "converting the negated amount is not the negated conversion", converted);
}

void press(Side& side, const KeyInfo& key) {
    if (key.action == KeyAction::ToEuro || key.action == KeyAction::ToLire)
        pressConversion(side, key.action == KeyAction::ToEuro);
    else
        side.press(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const NumberText& english = referenceRegion();
    const auto fuzzed = std::make_unique<Side>(fuzzRegion(data[0]));
    const auto reference = std::make_unique<Side>(english);
    for (std::size_t i = 1; i < size; ++i) {
        const std::size_t choice = data[i] % (KeyTable.size() + 2);
        if (choice == KeyTable.size()) {
            fuzzed->core.backspace();
            reference->core.backspace();
        } else if (choice == KeyTable.size() + 1) { // a paste of the next few bytes
            const std::size_t length = std::min<std::size_t>(size - i - 1, 12);
            const std::string_view text(reinterpret_cast<const char*>(data + i + 1), length);
            const std::optional<TypedNumber> number = readPasted(fuzzed->keypad.numberText(), text);
            require(fuzzed->core.paste(text).taken() == number.has_value(),
                    "paste and its reading disagree", std::string(text));
            if (number) // the same number, as it reads in en_US
                reference->keypad.enterNumber(*number);
            i += length;
        } else {
            press(*fuzzed, KeyTable[choice]);
            press(*reference, KeyTable[choice]);
        }
        checkTexts(fuzzed->keypad);
        checkTexts(reference->keypad);
        checkSameValues(*fuzzed, *reference);
    }
    return 0;
}
