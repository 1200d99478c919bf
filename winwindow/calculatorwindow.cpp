// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculatorwindow.h"

#include "amountdrawing.h"
#include "controlids.h"
#include "homepage.h"
#include "screenfit.h"
#include "windowcommands.h"
#include "windowsupport.h"
#include "winregion.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

constexpr COLORREF Yellow = RGB(255, 255, 0);
constexpr COLORREF Cyan = RGB(0, 255, 255);
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD WindowExStyle = WS_EX_CONTROLPARENT;

} // namespace

CalculatorWindow::CalculatorWindow(HINSTANCE instance, Region region, std::wstring homePage)
    : instance_(instance), core_(std::move(region)), homePage_(std::move(homePage)),
      tape_(instance, core_,
            {.word = [this](Word id) { return word(id); },
             .stepped = [this](const StepResult& result) { showStep(result); },
             .currencyMenu = [this] { return currencyMenu(CurrencyCommand, MF_CHECKED); },
             .command = [this](UINT id) { command(id); },
             .closed = {}}) {
    core_.recordTape();
    // The tape is kept in the user's local data: %LOCALAPPDATA%\Tarvenzo.
    core_.keepTapeIn(keptTapeFolder());
    core_.useRememberedCurrency();
}

CalculatorWindow::~CalculatorWindow() {
    if (keyFont_)
        DeleteObject(keyFont_);
    if (captionFont_)
        DeleteObject(captionFont_);
    if (picture_)
        DestroyIcon(picture_);
}

bool CalculatorWindow::create(int show) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure<CalculatorWindow>;
    windowClass.hInstance = instance_;
    windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = CalculatorClassName;
    if (!RegisterClassExW(&windowClass))
        return false;

    // The design's client size at the system's DPI, centred in the work area.
    const UINT dpi = GetDpiForSystem();
    RECT frame{0, 0, pixels(ClientWidthTwips, dpi), pixels(ClientHeightTwips, dpi)};
    AdjustWindowRectExForDpi(&frame, WindowStyle, FALSE, WindowExStyle, dpi);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    window_ = CreateWindowExW(WindowExStyle, CalculatorClassName, L"Tarvenzo", WindowStyle,
                              work.left + (work.right - work.left - width) / 2,
                              work.top + (work.bottom - work.top - height) / 2, width, height,
                              nullptr, nullptr, instance_, this);
    if (!window_)
        return false;
    buildControls();
    dpi_ = GetDpiForWindow(window_);
    if (dpi_ != dpi) { // the window opened on a monitor of another DPI
        RECT placed{0, 0, pixels(ClientWidthTwips, dpi_), pixels(ClientHeightTwips, dpi_)};
        AdjustWindowRectExForDpi(&placed, WindowStyle, FALSE, WindowExStyle, dpi_);
        SetWindowPos(window_, nullptr, 0, 0, placed.right - placed.left, placed.bottom - placed.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    layout(dpi_);
    addAmountTips();
    refresh(); // the core has just been reset, as the window's loading resets the keypad
    ShowWindow(window_, show);
    UpdateWindow(window_);
    lastFocus_ = control("Number(0)"); // the first key of the tab order
    SetFocus(lastFocus_);
    // The focus mark shows from the start, not only once Tab has been pressed.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    // Read on a thread of its own: the window paints at once, whatever the tape's length, and
    // the kept lines arrive after.
    core_.startTapeLoad([window = window_] { PostMessageW(window, LoadTapeMessage, 0, 0); });
    return true;
}

void CalculatorWindow::buildControls() {
    // Made in tab order: dialog navigation follows the order of creation.
    std::array<std::size_t, ControlTable.size()> rows{};
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row] = row;
    std::ranges::sort(rows, {}, [](std::size_t row) { return ControlTable[row].tab; });
    for (std::size_t row : rows) {
        const ControlInfo& info = ControlTable[row];
        const wchar_t* className = L"BUTTON";
        std::wstring text;
        DWORD style = WS_CHILD | WS_VISIBLE;
        switch (info.kind) {
        case ControlKind::Label:
            className = L"STATIC";
            text = L"0.";
            style |= WS_BORDER | SS_OWNERDRAW | SS_NOTIFY;
            break;
        case ControlKind::Picture:
            // A flat button: Tab reaches it, Space opens, a screen reader hears its name.
            text = word(Word::HomePage);
            style |= WS_TABSTOP | BS_OWNERDRAW;
            break;
        case ControlKind::Key:
            text = fromUtf8(findKey(info.action, info.index)->caption);
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            break;
        }
        controls_[row] = CreateWindowExW(
            0, className, text.c_str(), style, 0, 0, 0, 0, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(row))), instance_, nullptr);
    }
}

void CalculatorWindow::layout(UINT dpi) {
    dpi_ = dpi;
    // The keys in the message font's face, the displays in the design's MS Sans Serif (Windows
    // maps it to its TrueType Microsoft Sans Serif); the sizes are the design's, at this DPI.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    face_ = LOGFONTW{};
    face_.lfCharSet = DEFAULT_CHARSET;
    face_.lfQuality = CLEARTYPE_QUALITY;
    std::wcsncpy(face_.lfFaceName, L"MS Sans Serif", LF_FACESIZE - 1);
    const HFONT oldKeyFont = keyFont_; // deleted once the controls hold the new one
    LOGFONTW keyFace = metrics.lfMessageFont;
    keyFace.lfHeight = -MulDiv(975, static_cast<int>(dpi), 7200); // 9.75 points
    keyFace.lfWeight = FW_BOLD;
    keyFont_ = CreateFontIndirectW(&keyFace);
    if (picture_)
        DestroyIcon(picture_);
    const int side = pixels(32 * TwipsPerPixel, dpi);
    picture_ = static_cast<HICON>(
        LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON, side, side, LR_DEFAULTCOLOR));

    for (std::size_t row = 0; row < ControlTable.size(); ++row) {
        const ControlInfo& info = ControlTable[row];
        MoveWindow(controls_[row], pixels(info.left, dpi), pixels(info.top, dpi),
                   pixels(info.width, dpi), pixels(info.height, dpi), TRUE);
        SendMessageW(controls_[row], WM_SETFONT, reinterpret_cast<WPARAM>(keyFont_), TRUE);
    }
    if (oldKeyFont)
        DeleteObject(oldKeyFont);
    showCurrency();
}

// A tooltip on each display with its whole amount, on a few lines when it is long: the display
// itself may show it with its middle cut.
void CalculatorWindow::addAmountTips() {
    amountTip_ = makeTextTip(instance_, window_, {control("Readout"), control("Label1")},
                             pixels(9000, dpi_));
}

HWND CalculatorWindow::control(std::string_view name) const {
    for (std::size_t row = 0; row < ControlTable.size(); ++row)
        if (ControlTable[row].name == name)
            return controls_[row];
    return nullptr;
}

HWND CalculatorWindow::keyButton(const KeyInfo& key) const {
    for (std::size_t row = 0; row < ControlTable.size(); ++row)
        if (ControlTable[row].kind == ControlKind::Key &&
            findKey(ControlTable[row].action, ControlTable[row].index) == &key)
            return controls_[row];
    return nullptr;
}

std::wstring CalculatorWindow::word(Word id) const {
    const wchar_t* text = nullptr;
    const int length =
        LoadStringW(instance_, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

void CalculatorWindow::refresh() {
    // The controls' own texts are the whole amounts: what screen readers and WM_GETTEXT read.
    const HWND readout = control("Readout");
    const HWND label1 = control("Label1");
    const std::wstring amounts[] = {fromUtf8(core_.readout()), fromUtf8(core_.conversionText())};
    SetWindowTextW(readout, amounts[0].c_str());
    SetWindowTextW(label1, amounts[1].c_str());
    for (std::size_t i = 0; i < 2; ++i) {
        const std::u16string tip =
            amountTip({reinterpret_cast<const char16_t*>(amounts[i].data()), amounts[i].size()});
        amountTips_[i].assign(tip.begin(), tip.end());
    }
    InvalidateRect(readout, nullptr, FALSE);
    InvalidateRect(label1, nullptr, FALSE);
}

void CalculatorWindow::click(std::size_t row) {
    const ControlInfo& info = ControlTable[row];
    if (info.kind == ControlKind::Picture) {
        openPicture();
    } else if (info.kind == ControlKind::Key) {
        showStep(core_.press(*findKey(info.action, info.index)));
    }
}

void CalculatorWindow::showStep(const StepResult& result) {
    refresh();
    if (!result.taken())
        refuse(result.refusal);
    if (result.newLines > 0)
        tape_.showNewest(result.newLines);
    tell(result.events);
    for (const Warning warning : result.warnings)
        showWarning(warning);
}

void CalculatorWindow::showWarning(Warning warning) {
    const std::wstring text =
        word(warning == Warning::DivideByZero ? Word::DivideByZero : Word::TooLarge);
    // The box disables the calculator; the tape, its own window, waits too.
    const bool tapeEnabled = tape_.handle() && !EnableWindow(tape_.handle(), FALSE);
    MessageBoxW(window_, text.c_str(), word(Word::Calculator).c_str(), MB_OK | MB_ICONWARNING);
    if (tapeEnabled)
        EnableWindow(tape_.handle(), TRUE);
}

void CalculatorWindow::drawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlType == ODT_STATIC) {
        const bool isReadout = item.hwndItem == control("Readout");
        const std::size_t mark =
            isReadout ? 0 : fromUtf8(currencyPrefix(core_.conversionLine().currency)).size();
        drawAmount(item.hDC, item.rcItem, textOf(item.hwndItem), mark, isReadout ? Yellow : Cyan,
                   face_, dpi_);
        return;
    }
    // The picture: the icon on the scroll-bar colour, with the focus mark when it has the focus.
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_SCROLLBAR));
    const int side = pixels(32 * TwipsPerPixel, dpi_);
    const int x = (item.rcItem.left + item.rcItem.right - side) / 2;
    const int y = (item.rcItem.top + item.rcItem.bottom - side) / 2;
    DrawIconEx(item.hDC, x, y, picture_, side, side, 0, nullptr, DI_NORMAL);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT))
        DrawFocusRect(item.hDC, &item.rcItem);
}

LRESULT CalculatorWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (lParam == 0 && HIWORD(wParam) == 0) { // a menu's command
            command(static_cast<UINT>(id));
            return 0;
        }
        if (HIWORD(wParam) == BN_CLICKED && id >= FirstControlId &&
            id < controlId(ControlTable.size()) &&
            ControlTable[static_cast<std::size_t>(id - FirstControlId)].kind != ControlKind::Label)
            click(static_cast<std::size_t>(id - FirstControlId));
        return 0;
    }
    case WM_DRAWITEM:
        drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_NOTIFY: {
        auto* tip = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        if (tip->hdr.hwndFrom == amountTip_ && tip->hdr.code == TTN_GETDISPINFOW) {
            const bool isReadout = reinterpret_cast<HWND>(tip->hdr.idFrom) == control("Readout");
            tip->lpszText = amountTips_[isReadout ? 0 : 1].data();
            return 0;
        }
        break;
    }
    case WM_CONTEXTMENU:
        showMenu(reinterpret_cast<HWND>(wParam), lParam);
        return 0;
    case WM_COPY:
        copyText(control("Readout"));
        return 0;
    case WM_PASTE:
        paste();
        return 0;
    case WM_TIMER:
        KillTimer(window_, wParam);
        if (wParam == RefusalTimer) {
            SendMessageW(refusalTip_, TTM_TRACKACTIVATE, FALSE, 0);
        } else if (HWND button = GetDlgItem(window_, static_cast<int>(wParam))) {
            SendMessageW(button, BM_SETSTATE, FALSE, 0);
        }
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == control("Picture1")) {
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649))); // the hand
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        // The focus comes back to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focus = GetFocus(); focus && IsChild(window_, focus))
                lastFocus_ = focus;
        } else if (lastFocus_) {
            SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        layout(HIWORD(wParam));
        InvalidateRect(window_, nullptr, TRUE);
        return 0;
    }
    case WM_SETTINGCHANGE:
        // "intl": the user changed the regional settings; the displays and the tape follow at
        // once, in the new style, with the calculation as it stands.
        if (lParam && std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
            if (const Region region = systemRegion(); !(region == core_.region())) {
                core_.changeRegion(region);
                refresh();
                tape_.showAll();
            }
        }
        break;
    case LoadTapeMessage:
        loadTape();
        return 0;
    case NoticeMessage:
        showNotices();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}
