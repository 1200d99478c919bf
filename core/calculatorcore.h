// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "displays.h"
#include "keypad.h"
#include "keytable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CoreTestView;

// The whole calculator without a window, started as the window starts it. Every front end (the
// windows, the driver, the fuzzers, the bench) drives the calculator through this one object: it
// presses keys, Backspace and paste, and reads the readout, the conversion line and the
// warnings, all typed; each front end owns the words it shows for them.
class CalculatorCore {
public:
    explicit CalculatorCore(NumberText region);
    CalculatorCore(const CalculatorCore&) = delete;
    CalculatorCore& operator=(const CalculatorCore&) = delete;

    void setWarningSink(Keypad::WarningSink sink) { keypad_.setWarningSink(std::move(sink)); }
    // Keeps the tape (off by default, so that a front end that shows none pays nothing), and
    // tells the listener of each new line.
    using TapeListener = std::function<void(const TapeLine&)>;
    void keepTape(TapeListener listener = {});
    // Where new tape lines take their time from: the system's clock unless set.
    void setClock(TapeClock clock) { clock_ = std::move(clock); }
    const Tape& tape() const { return tape_; }
    // The tape as it was kept before (read back from a file), then the lines that follow.
    void restoreTape(std::vector<TapeLine> lines);
    void clearTape() { tape_.clear(); }
    // Enters a tape line's amount as the number being keyed in; false for a line with none.
    bool reuse(const TapeLine& line);

    // Runs one key of the key table; false, with nothing changed, for a digit the number being
    // keyed in cannot take (it has the most digits a number may have).
    bool press(const KeyInfo& key);
    void backspace() { keypad_.backspace(); }
    // Enters a pasted number as the number being keyed in; false, with nothing changed, when the
    // text holds none.
    bool paste(std::string_view text);

    const std::string& readout() const { return keypad_.Readout; }
    const ConversionLine& conversionLine() const { return keypad_.conversionLine; }
    // The line as it is shown: the currency's mark, then the amount.
    std::string conversionText() const;
    const NumberText& numberText() const { return keypad_.numberText(); }

private:
    friend CoreTestView;
    Keypad keypad_;
    Tape tape_;
    TapeListener tapeListener_;
    TapeClock clock_ = tapeTimeNow;
    std::uint64_t session_ = 0; // told apart from other runs' lines on the same tape
};
