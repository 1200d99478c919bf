// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controltable.h"

#include <cstddef>

// What the window and the programs that drive it in tests agree on: the window's class and each
// control's id, which is its row in the control table.
inline constexpr wchar_t CalculatorClassName[] = L"TarvenzoCalculator";
inline constexpr int FirstControlId = 1000;

constexpr int controlId(std::size_t row) {
    return FirstControlId + static_cast<int>(row);
}

// The row of the control with this name ("Readout", "Number(7)"), found at compile time.
consteval std::size_t controlRow(std::string_view name) {
    for (std::size_t row = 0; row < ControlTable.size(); ++row)
        if (std::string_view(ControlTable[row].name) == name)
            return row;
    throw "no such control";
}
