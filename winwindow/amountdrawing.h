// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string_view>

// Draws a display's amount right-aligned in black on its colour: in the display's bold font when
// it fits, else in smaller sizes down to 8 points, else at 8 points with the middle cut out
// ("1234…6789"), keeping the first `markLength` characters (the currency's mark) whole.
void drawAmount(HDC dc, RECT box, std::wstring_view text, std::size_t markLength,
                COLORREF background, const LOGFONTW& face, UINT dpi);

// The display's font at a size in tenths of a point, for a DPI.
HFONT displayFont(const LOGFONTW& face, int tenthsOfPoint, UINT dpi);
