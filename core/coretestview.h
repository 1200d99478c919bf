// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculatorcore.h"

// For tests, fuzzers and benchmarks only: the keypad inside a core, to look at its fields or set
// up a state directly. Front ends never include this.
struct CoreTestView {
    static Keypad& keypad(CalculatorCore& core) { return core.keypad_; }
    static const Keypad& keypad(const CalculatorCore& core) { return core.keypad_; }
};
