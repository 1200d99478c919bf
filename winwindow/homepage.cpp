// SPDX-License-Identifier: GPL-3.0-or-later
#include "homepage.h"

#include <shellapi.h>

#include <string>

// Only an existing file at the fixed path is started, never a searched one; a missing path, or a
// folder by that name, falls through to the shell's handler for the address.
bool openHomePage(HWND owner, const wchar_t* address) {
    static constexpr wchar_t Explorer[] = L"c:\\programmi\\internet explorer\\iexplore.exe";
    const DWORD attributes = GetFileAttributesW(Explorer);
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // The program path is quoted because it holds spaces; CreateProcessW gets a writable
        // buffer because it may change the command line it is given.
        std::wstring command = std::wstring(L"\"") + Explorer + L"\" " + address;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(Explorer, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process))
            return false;
        // Both handles are closed at once: the started browser runs on its own and is never waited
        // for.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner, L"open", address, nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32; lower values are error codes.
    return result > 32;
}
