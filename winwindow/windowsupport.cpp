// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowsupport.h"

#include <commctrl.h>

#include <cstring>

bool openClipboard(HWND owner) {
    // Up to 20 tries with a 10 ms sleep after each failed one, about 200 ms before giving up.
    for (int tries = 0; tries < 20; ++tries, Sleep(10))
        if (OpenClipboard(owner))
            return true;
    return false;
}

void setClipboardText(HWND owner, std::wstring_view text) {
    if (!openClipboard(owner))
        return;
    EmptyClipboard();
    // One more character for the terminator, which GMEM_ZEROINIT supplies since only the text is
    // copied; "ab" takes 6 bytes.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes)) {
        std::memcpy(GlobalLock(memory), text.data(), text.size() * sizeof(wchar_t));
        GlobalUnlock(memory);
        // Once accepted the memory belongs to the clipboard; it is freed here only when refused.
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
}

std::wstring systemReason(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When FormatMessageW fails, text stays null and the number is given instead.
    std::wstring reason = text ? text : L"error " + std::to_wstring(error);
    if (text)
        LocalFree(text);
    // Trailing line ends, spaces and full stops go, so a message ending in a full stop and CR LF
    // loses all three.
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                               reason.back() == L' ' || reason.back() == L'.'))
        reason.pop_back();
    return reason;
}

HWND makeTextTip(HINSTANCE instance, HWND owner, std::initializer_list<HWND> tools, int width) {
    const HWND tip =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
    for (HWND control : tools) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // TTF_IDISHWND makes uId the control's handle; TTF_SUBCLASS lets the tooltip watch its
        // mouse messages itself.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = owner;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, width); // lines break at "\n"
    return tip;
}
