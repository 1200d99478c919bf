// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "currencyconverter.h"
#include "keypad.h"
#include "keytable.h"

#include <string>
#include <string_view>

// The whole calculator without a window: the keypad with its two conversion keys, started as the
// window starts it. Every front end (the window, the driver, the fuzzers, the bench) drives the
// calculator through this one object: it presses keys, Backspace and paste, and reads the two
// display texts; warnings go to the message sink.
class CalculatorCore {
public:
    explicit CalculatorCore(NumberText region);
    CalculatorCore(const CalculatorCore&) = delete;
    CalculatorCore& operator=(const CalculatorCore&) = delete;

    void setMessageSink(Keypad::MessageSink sink) { keypad_.setMessageSink(std::move(sink)); }

    // Runs one key of the key table; false, with nothing changed, for a digit the number being
    // keyed in cannot take (it has the most digits a number may have).
    bool press(const KeyInfo& key);
    void backspace() { keypad_.backspace(); }
    // Enters a pasted number as the number being keyed in; false, with nothing changed, when the
    // text holds none.
    bool paste(std::string_view text);

    const std::string& readout() const { return keypad_.Readout; }
    const std::string& conversionLine() const { return keypad_.conversionLine; }
    const NumberText& numberText() const { return keypad_.numberText(); }

    // The keypad's fields, for tests and checks that look inside.
    const Keypad& keypad() const { return keypad_; }
    Keypad& keypad() { return keypad_; }

private:
    Keypad keypad_;
    CurrencyConverter converter_;
};
