// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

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
