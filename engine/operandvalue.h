// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exactnumber.h"

#include <string>
#include <variant>

// An operand: no value yet, a readout text kept exactly as it was shown, or a computed number.
using OperandValue = std::variant<std::monostate, std::string, ExactNumber>;
