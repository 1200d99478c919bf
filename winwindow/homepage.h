// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

// Opens the address in Internet Explorer where it stands at its path on Italian Windows (an
// absolute path, never one searched for), else in the default browser. False when neither
// could be started.
bool openHomePage(HWND owner, const wchar_t* address);
