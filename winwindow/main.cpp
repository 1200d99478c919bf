// SPDX-License-Identifier: GPL-3.0-or-later
// Tarvenzo on Windows: the calculator's window in the user's regional style.

#include "calculatorwindow.h"
#include "homepageaddress.h"
#include "winregion.h"

#include <commctrl.h>
#include <shellapi.h>

#include <optional>
#include <string_view>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
#ifdef TARVENZO_TEST_HOME_PAGE // the window test's build, which opens a page
    CalculatorWindow window(instance, systemRegion(), TARVENZO_TEST_HOME_PAGE);
#else
    CalculatorWindow window(instance, systemRegion(), L"" TARVENZO_HOME_PAGE_ADDRESS);
#endif
    // tarvenzo --currency CODE: another currency in place of the lira, for this run.
    int count = 0;
    if (LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i + 1 < count; ++i)
            if (std::wstring_view(args[i]) == L"--currency")
                if (const std::optional<Currency> currency = currencyOfCode(toUtf8(args[i + 1])))
                    window.setCurrency(*currency);
        LocalFree(args);
    }
    if (!window.create(show))
        return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.takeKeyboardMessage(message) || IsDialogMessageW(window.handle(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
