// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculatorcore.h"

#include "corestate.h"
#include "currencysetting.h"
#include "paste.h"
#include "screenfit.h"
#include "tapeexport.h"

#include <algorithm>
#include <cstdio>

namespace {

StepResult refused(Refusal refusal) {
    StepResult result;
    result.refusal = refusal;
    return result;
}

// Why a paste holds no number the calculator takes: too many digits, or none at all. Only the
// start is looked at, so that a huge text costs no more than a long number.
template <class Text> Refusal pasteRefusal(Text text) {
    // Digits are counted wherever they fall among the first MostPastedBytes units, not only in one
    // run: "1a2b3" counts three.
    std::size_t digits = 0;
    for (auto c : text.substr(0, std::min(text.size(), MostPastedBytes)))
        if (c >= '0' && c <= '9' && ++digits > MostTypedDigits)
            return Refusal::TooManyDigits;
    return Refusal::NoNumber;
}

// Standard UTF-8 encoding by code point range; U+20AC, below 0x10000, gives the three bytes E2 82
// AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    // Every UTF-16 unit yields at least one byte, so the input's length is a lower bound for the
    // output.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high half (D800–DBFF) followed by a low half (DC00–DFFF) joins into one code point,
        // and ++i skips the low half: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        // The largest pair gives 0x10FFFF, and lone halves become U+FFFD, so no surrogate is ever
        // encoded.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000) // a lone half of a pair
            c = 0xFFFD;
        appendUtf8(out, c);
    }
    return out;
}

// The tape's own texts, which are sound UTF-8, as both toolkits hold text.

} // namespace

CalculatorCore::CalculatorCore(Region region) : state_(std::make_unique<State>(std::move(region))) {
    state_->keypad.Reset();
    state_->keeper.emplace(std::nullopt); // a clear can be undone, kept or not
}

CalculatorCore::~CalculatorCore() = default;

StepResult CalculatorCore::press(const KeyInfo& key) {
    StepResult result;
    // While the key runs, the shared state points at this call's result, so that whatever the key
    // reaches through that state can record into it. The pointer is reset before returning so it
    // never outlives the local result.
    state_->step = &result;
    Keypad& keypad = state_->keypad;
    switch (key.action) {
    case KeyAction::Digit:
        if (!keypad.takesDigit(key.index))
            result.refusal = Refusal::NoMoreDigits;
        else
            keypad.PressDigit(key.index);
        break;
    case KeyAction::Decimal:
        keypad.PressDecimal();
        break;
    case KeyAction::Operator:
        keypad.PressOperator(key.index);
        break;
    case KeyAction::Percent:
        keypad.PressPercent();
        break;
    case KeyAction::ClearEntry:
        keypad.ClearEntry();
        break;
    case KeyAction::ClearAll:
        keypad.ClearAll();
        break;
    case KeyAction::ToEuro:
        keypad.ConvertToEuro();
        break;
    case KeyAction::ToLire:
        keypad.ConvertToLire();
        break;
    }
    // Warnings are gathered only after the key has finished, so the front end can show them once
    // the displays are redrawn.
    result.warnings = keypad.takeWarnings();
    state_->step = nullptr;
    return result;
}

StepResult CalculatorCore::backspace() {
    state_->keypad.backspace();
    // Backspace is never refused and reports nothing.
    return {};
}

StepResult CalculatorCore::paste(std::string_view utf8) {
    if (pasteNumber(state_->keypad, utf8))
        return {};
    // A paste is classified only once it has failed, by scanning the text for its digits.
    return refused(pasteRefusal(utf8));
}

StepResult CalculatorCore::paste(std::u16string_view text) {
    // Refused unread: no number is this long, and converting it would cost for nothing.
    if (text.size() > MostPastedBytes)
        return refused(pasteRefusal(text));
    // The converted text then goes through the same path as a UTF-8 paste.
    return paste(std::string_view(toUtf8(text)));
}

const std::string& CalculatorCore::readout() const {
    return state_->keypad.Readout;
}

const ConversionLine& CalculatorCore::conversionLine() const {
    return state_->keypad.conversionLine;
}

std::string CalculatorCore::conversionText() const {
    const ConversionLine& line = conversionLine();
    return std::string(currencyPrefix(line.currency)) + line.amount;
}

std::string CalculatorCore::pasteExample() const {
    // The value is exactly 123456/100, so only the region's separators change between regions.
    return state_->keypad.numberText().FormatNumber(ratioOf(123456, 100), GroupedCents);
}

std::string CalculatorCore::rateText(Currency currency) const {
    return ::rateText(currency, state_->keypad.numberText());
}

Currency CalculatorCore::currency() const {
    return state_->keypad.currency();
}

void CalculatorCore::setCurrency(Currency currency) {
    // A currency with no entry in the currency table is ignored, and the current one stays.
    if (currencyInfo(currency))
        state_->keypad.setCurrency(currency);
}

bool CalculatorCore::chooseCurrency(Currency currency) {
    setCurrency(currency);
    // What gets saved is the currency in use after setCurrency, so an unknown choice saves the one
    // still in use.
    return !state_->keptFolder || !saveCurrencySetting(*state_->keptFolder, this->currency());
}

void CalculatorCore::useRememberedCurrency() {
    // It needs the kept folder, so it does nothing before keepTapeIn. A remembered currency passes
    // through setCurrency, so an unknown one is ignored.
    if (state_->keptFolder)
        if (const std::optional<Currency> remembered = loadCurrencySetting(*state_->keptFolder))
            setCurrency(*remembered);
}

StepResult CalculatorCore::convertTo(Currency target) {
    StepResult result;
    // This uses the same pattern as press: the result is reachable during the conversion, then
    // detached once its warnings are collected.
    state_->step = &result;
    state_->keypad.convertTo(target);
    result.warnings = state_->keypad.takeWarnings();
    state_->step = nullptr;
    return result;
}

void CalculatorCore::changeRegion(Region region) {
    // The keypad receives a new NumberText built from the region; the stored values are kept and
    // only their style changes.
    state_->keypad.changeRegion(NumberText(std::move(region)));
}

const Region& CalculatorCore::region() const {
    return state_->keypad.numberText().region();
}
