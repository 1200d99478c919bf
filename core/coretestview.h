// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "corestate.h"

// For tests, fuzzers and benchmarks only: the keypad and tape inside a core, to look at their
// fields or set up a state directly. Front ends never include this.
struct CoreTestView {
    static Keypad& keypad(CalculatorCore& core) { return core.state_->keypad; }
    static const Keypad& keypad(const CalculatorCore& core) { return core.state_->keypad; }
    static const Tape& tape(const CalculatorCore& core) { return core.state_->tape; }
    static Tape& tape(CalculatorCore& core) { return core.state_->tape; }
    static const NumberText& numberText(const CalculatorCore& core) {
        return core.state_->keypad.numberText();
    }
};
