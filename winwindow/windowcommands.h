// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controltable.h"
#include "currencies.h"

#include <windows.h>

#include <string>

// What the calculator window's own files share: its menu commands and private messages.

// The displays' menu commands, which arrive as WM_COMMAND like any menu's.
enum MenuCommand : UINT { CopyCommand = 1, PasteCommand, TapeCommand, KeepTapeCommand };
// The currency chosen, and Convert to, by the currency's row in the currency table.
inline constexpr UINT CurrencyCommand = 40;
inline constexpr UINT ConvertCommand = CurrencyCommand + CurrencyTable.size();
// The smallest a key's caption is written, in hundredths of a point: a long currency name gets
// a smaller font, never an unreadable one.
inline constexpr int SmallestCaptionHundredths = 650;
inline constexpr UINT LoadTapeMessage = WM_APP + 1;
inline constexpr UINT NoticeMessage = WM_APP + 2;
// The refusal's word under the readout: its timer, and how long it shows.
inline constexpr UINT_PTR RefusalTimer = 1;
inline constexpr UINT RefusalShownMs = 4000;

// A control's whole text.
inline std::wstring textOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Twips of the control table at a DPI.
inline int pixels(int twips, UINT dpi) {
    return MulDiv(twips, static_cast<int>(dpi), TwipsPerPixel * 96);
}
