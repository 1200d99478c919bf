// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keypad.h"

#include <optional>
#include <string_view>

// A longer text cannot hold a number of MostTypedDigits digits, with its group separators,
// blanks and a currency mark; it is refused unread.
inline constexpr std::size_t MostPastedBytes = 8 * MostTypedDigits;

// The number in a pasted text. It must be in the region's form, and may carry the conversion
// line's "€ " or "L. " prefix; nothing otherwise.
std::optional<TypedNumber> readPasted(const NumberText& region, std::string_view text);

// Enters a pasted number as the number being keyed in; false, with nothing changed, when the
// text holds none.
bool pasteNumber(Keypad& keypad, std::string_view text);
