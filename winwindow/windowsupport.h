// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// What the Windows window and its tape share.

// The window procedure of a class whose object comes with CreateWindowExW's last argument: it
// is kept with the window, and every message goes to its handle(); the class befriends this.
// No exception crosses into Windows' own code, which cannot unwind it: a message that fails
// (out of memory) is dropped with an error sound, and the window goes on.
template <class Owner>
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_NCCREATE) {
            auto* owner =
                static_cast<Owner*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
            owner->window_ = window;
        }
        auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        return owner ? owner->handle(message, wParam, lParam)
                     : DefWindowProcW(window, message, wParam, lParam);
    } catch (...) {
        MessageBeep(MB_ICONERROR);
        return 0;
    }
}

// Opens the clipboard, waiting a moment while another program holds it (clipboard managers and
// readers hold it briefly); false when it stays taken.
bool openClipboard(HWND owner);
// Puts the text on the clipboard as Unicode text.
void setClipboardText(HWND owner, std::wstring_view text);

// Pixels at 96 dpi, at a DPI.
inline int scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}

inline std::u16string_view utf16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

inline std::wstring wideOf(const std::u16string& text) {
    return {text.begin(), text.end()};
}

inline std::function<bool(std::u16string_view)> fitsIn(HDC dc, int width) {
    return [dc, width](std::u16string_view text) {
        SIZE size{};
        GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()),
                              static_cast<int>(text.size()), &size);
        return size.cx <= width;
    };
}

inline std::wstring replaced(std::wstring text, std::wstring_view mark, std::wstring_view with) {
    if (const std::size_t at = text.find(mark); at != std::wstring::npos)
        text.replace(at, mark.size(), with);
    return text;
}

// A tooltip over each of `tools` (children of `owner`) whose text is asked for as it shows
// (TTN_GETDISPINFO), on lines at most `width` pixels wide.
HWND makeTextTip(HINSTANCE instance, HWND owner, std::initializer_list<HWND> tools, int width);

// The system's words for an error, without their last full stop and line end.
std::wstring systemReason(DWORD error);
