// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for Internet Explorer in the window test: appends the address it was given to
// opened.txt beside itself, one line per start.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring log = path;
    log = log.substr(0, log.find_last_of(L'\\') + 1) + L"opened.txt";
    if (FILE* file = _wfopen(log.c_str(), L"a")) {
        std::fwprintf(file, L"%ls\n", argc > 1 ? argv[1] : L"(no address)");
        std::fclose(file);
    }
    return 0;
}
