// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculatorcore.h"
#include "keypad.h"
#include "tape.h"
#include "tapekeeper.h"

#include <cstdint>

// What a CalculatorCore holds: the keypad, the tape and its keeper, and the step being run,
// which collects the lines and events it makes.
struct CalculatorCore::State {
    explicit State(Region region) : keypad(NumberText(std::move(region))) {}

    Keypad keypad;
    Tape tape;
    std::optional<TapeKeeper> keeper;
    std::optional<std::filesystem::path> keptFolder; // the kept tape's, and the settings'
    std::optional<std::string> saveFolder;           // this run's last, before the settings'

    StepResult* step = nullptr;
    TapeClock clock = tapeTimeNow;
    std::uint64_t session = 0; // told apart from other runs' lines on the same tape
};
