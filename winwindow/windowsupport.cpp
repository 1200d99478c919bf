// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowsupport.h"

#include <cstring>

bool openClipboard(HWND owner) {
    for (int tries = 0; tries < 20; ++tries, Sleep(10))
        if (OpenClipboard(owner))
            return true;
    return false;
}

void setClipboardText(HWND owner, std::wstring_view text) {
    if (!openClipboard(owner))
        return;
    EmptyClipboard();
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes)) {
        std::memcpy(GlobalLock(memory), text.data(), text.size() * sizeof(wchar_t));
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
}
