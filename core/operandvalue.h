// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exactnumber.h"

#include <optional>
#include <string>

// An operand: no value yet (which reads as 0), or an exact value read once when it was taken.
// One taken from the readout keeps the text it was shown as, trailing separator and all, so that
// it is shown again exactly so; a computed one has no text.
struct OperandValue {
    std::optional<ExactNumber> value;
    std::string shown;

    friend bool operator==(const OperandValue&, const OperandValue&) = default;
};
