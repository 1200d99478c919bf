#pragma once

#include "keypad.h"

#include <string_view>

// Enters a pasted number as the number being keyed in. It must be in the region's form, and may
// carry the conversion line's "€ " or "L. " prefix. False, with nothing changed, otherwise.
bool pasteNumber(Keypad& keypad, std::string_view text);
