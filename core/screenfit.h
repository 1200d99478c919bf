// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// What fits where, the same in every window: the tape beside the calculator, and a long amount
// in a display or its tooltip. Texts are UTF-16, as both toolkits hold them.

struct ScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Where the tape goes, given the calculator's frame, the tape's frame width (and the narrowest
// it may be) and the screen's free area: beside the calculator on its right, or on its left
// where the screen ends first, narrower where neither side has room for all of it. Where even
// the narrowest does not fit beside, the calculator moves over (calculatorLeft) so that both
// stand on the screen.
struct TapePlacement {
    ScreenRect tape;
    int calculatorLeft;
    friend bool operator==(const TapePlacement&, const TapePlacement&) = default;
};
TapePlacement tapePlace(const ScreenRect& calculator, int tapeWidth, int narrowest,
                        const ScreenRect& free, int gap);

// No display can show more characters than this at any size; a longer amount goes straight to
// the cut, so a 10,000-digit readout costs no more than a short one.
inline constexpr std::size_t MostMeasuredCharacters = 100;

// The amount with its middle replaced by "…", as long as `fits` allows, the first markLength
// characters (a currency mark) kept whole; both ends keep as many characters as fit.
std::u16string cutInTheMiddle(std::u16string_view amount, std::size_t markLength,
                              const std::function<bool(std::u16string_view)>& fits);

// A long amount's tooltip: lines of a few dozen characters, the first ones and the last one,
// "…" for the lines between; the last line ends with the amount's last digit.
std::u16string amountTip(std::u16string_view amount);
