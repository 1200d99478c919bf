// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculatorcore.h"

#include "paste.h"

#include <random>

namespace {

// A run's own number, never 0 (which stands for not known).
std::uint64_t newSession() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32 | device()) | 1;
}

} // namespace

CalculatorCore::CalculatorCore(NumberText region) : keypad_(std::move(region)) {
    keypad_.Reset();
}

bool CalculatorCore::press(const KeyInfo& key) {
    switch (key.action) {
    case KeyAction::Digit:
        if (!keypad_.takesDigit(key.index))
            return false;
        keypad_.PressDigit(key.index);
        break;
    case KeyAction::Decimal:
        keypad_.PressDecimal();
        break;
    case KeyAction::Operator:
        keypad_.PressOperator(key.index);
        break;
    case KeyAction::Percent:
        keypad_.PressPercent();
        break;
    case KeyAction::ClearEntry:
        keypad_.ClearEntry();
        break;
    case KeyAction::ClearAll:
        keypad_.ClearAll();
        break;
    case KeyAction::ToEuro:
        keypad_.ConvertToEuro();
        break;
    case KeyAction::ToLire:
        keypad_.ConvertToLire();
        break;
    }
    return true;
}

void CalculatorCore::keepTape(TapeListener listener) {
    tapeListener_ = std::move(listener);
    if (session_ == 0)
        session_ = newSession();
    keypad_.setTapeSink([this](TapeLine line) {
        line.made = clock_();
        line.session = session_;
        tape_.add(std::move(line));
        if (tapeListener_)
            tapeListener_(tape_.lines().back());
    });
}

void CalculatorCore::restoreTape(std::vector<TapeLine> lines) {
    Tape restored;
    for (TapeLine& line : lines)
        restored.add(std::move(line));
    for (const TapeLine& line : tape_.lines())
        restored.add(line);
    tape_ = std::move(restored);
}

bool CalculatorCore::reuse(const TapeLine& line) {
    const std::string amount = tapeAmount(line, numberText());
    return !amount.empty() && paste(amount);
}

bool CalculatorCore::paste(std::string_view text) {
    return pasteNumber(keypad_, text);
}

std::string CalculatorCore::conversionText() const {
    const ConversionLine& line = keypad_.conversionLine;
    return std::string(currencyPrefix(line.currency)) + line.amount;
}
