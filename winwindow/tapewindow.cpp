// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapewindow.h"

#include "screenfit.h"
#include "windowsupport.h"
#include "winregion.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// The buttons' row, in pixels at 96 dpi. The tape is never narrower than the row needs: where
// it was, narrowed beside a calculator with little room, the buttons overlapped.
constexpr int Margin = 8;
constexpr int ButtonWidth = 104;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 6;
// The least client width before scaling: 2·8 + 3·104 + 2·6 = 340 pixels at 96 dpi, so the three
// buttons sit side by side with gaps and margins.
constexpr int NarrowestClient = 2 * Margin + 3 * ButtonWidth + 2 * ButtonGap;

// A list's mouse moves: the tooltip shows the line under the mouse.
LRESULT CALLBACK listProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    // The move is posted rather than handled here: the tooltip's row and state live in the tape
    // window, whose WM_APP case calls showTip; every message still goes on to the list unchanged.
    if (message == WM_MOUSEMOVE)
        PostMessageW(GetParent(list), WM_APP, 0, 0);
    return DefSubclassProc(list, message, wParam, lParam);
}

} // namespace

// The core is held by reference, so it must outlive the tape window; hooks may be empty, and each
// call site checks the one it uses.
TapeWindow::TapeWindow(HINSTANCE instance, CalculatorCore& core, Hooks hooks)
    : instance_(instance), core_(core), hooks_(std::move(hooks)) {}

// The fonts are made and replaced in layout; only the last pair is left to free here.
TapeWindow::~TapeWindow() {
    if (font_)
        DeleteObject(font_);
    if (bold_)
        DeleteObject(bold_);
}

// Only two warnings have their own words: DivideByZero, and every other warning is told as
// TooLarge.
std::string TapeWindow::words(Warning warning) const {
    return toUtf8(
        hooks_.word(warning == Warning::DivideByZero ? Word::DivideByZero : Word::TooLarge));
}

// Runs once, on the first toggle, since toggle calls it only while window_ is null; the window is
// hidden, never destroyed, after that.
void TapeWindow::create(HWND owner) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // The shared procedure reaches this object's handle through the this pointer passed as the
    // creation parameter below.
    windowClass.lpfnWndProc = windowProcedure<TapeWindow>;
    windowClass.hInstance = instance_;
    windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = TapeClassName;
    RegisterClassExW(&windowClass);
    // Owned by the calculator: it stays with it, and the calculator keeps its own size.
    window_ =
        CreateWindowExW(WS_EX_CONTROLPARENT, TapeClassName, hooks_.word(Word::TapeTitle).c_str(),
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 300, 300,
                        owner, nullptr, instance_, this);
    // Owner-drawn fixed rows with their strings kept, so drawing and the tooltip can read each
    // row's whole text; extended selection allows several lines; the size stays zero until layout
    // places it.
    list_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"LISTBOX", hooks_.word(Word::Tape).c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL |
            LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
        0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(TapeListId)), instance_,
        nullptr);
    // The buttons are created at zero size and found again by id in layout, which sizes and places
    // them.
    const std::pair<int, Word> buttons[] = {
        {TapeClearId, Word::Clear}, {TapeSaveId, Word::SaveAs}, {TapePrintId, Word::Print}};
    for (const auto& [id, word] : buttons)
        CreateWindowExW(0, L"BUTTON", hooks_.word(word).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    // The whole line under the mouse, where the list shows it cut.
    tip_ = makeTextTip(instance_, window_, {list_}, 800);
    // Subclass id 1 with no reference data: the procedure needs only the list's handle.
    SetWindowSubclass(list_, listProcedure, 1, 0);
}

// A second call while open hides the window and tells the closed hook, returning false; otherwise
// the window is placed and filled afresh each time it opens.
bool TapeWindow::toggle(HWND owner, UINT dpi) {
    if (!window_)
        create(owner);
    if (isOpen()) {
        ShowWindow(window_, SW_HIDE);
        if (hooks_.closed)
            hooks_.closed();
        return false;
    }
    // Stored before layout, which scales every size and the font by it.
    dpi_ = dpi;
    // Beside the calculator, its client area as tall as the calculator's.
    RECT frame{}, client{}, own{}, ownClient{};
    GetWindowRect(owner, &frame);
    GetClientRect(owner, &client);
    GetWindowRect(window_, &own);
    GetClientRect(window_, &ownClient);
    // The tape frame's own caption and border height: adding it to the calculator's client height
    // gives both windows equal client heights, e.g. a 400-pixel client and 39 pixels of frame give
    // a 439-pixel tape window.
    const int extra = (own.bottom - own.top) - (ownClient.bottom - ownClient.top);
    // Added to the least width so that the least applies to the tape's client area, where the
    // buttons sit.
    const int frameWidth = (own.right - own.left) - (ownClient.right - ownClient.left);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int narrowest = scaled(NarrowestClient, dpi) + frameWidth;
    // tapePlace gets the calculator's frame, a wanted width of at least 360 scaled, the least
    // width, the monitor's work area and a scaled gap, and may also move the calculator to make
    // room.
    const TapePlacement placement = tapePlace(
        {frame.left, frame.top, frame.right - frame.left, client.bottom + extra},
        std::max(scaled(360, dpi), narrowest), narrowest,
        {work.left, work.top, work.right - work.left, work.bottom - work.top}, scaled(8, dpi));
    const ScreenRect& place = placement.tape;
    // The calculator is moved only when the placement shifted it, keeping its top and its size.
    if (placement.calculatorLeft != frame.left)
        SetWindowPos(owner, nullptr, placement.calculatorLeft, frame.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(window_, nullptr, place.left, place.top, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    layout();
    showAll();
    // Shown without activation so the keys stay with the calculator.
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    return true;
}

void TapeWindow::layout() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW face = metrics.lfMessageFont;
    // A 9-point face: -MulDiv(9, 96, 72) gives -12 pixels at 96 dpi and -18 at 144 dpi; the
    // negative height asks for the character height, not the cell height.
    face.lfHeight = -MulDiv(9, static_cast<int>(dpi_), 72);
    // The old fonts go once the controls hold the new ones.
    const HFONT oldFont = font_, oldBold = bold_;
    font_ = CreateFontIndirectW(&face);
    face.lfWeight = FW_BOLD;
    bold_ = CreateFontIndirectW(&face);

    RECT client{};
    GetClientRect(window_, &client);
    const int margin = scaled(Margin, dpi_), buttonHeight = scaled(ButtonHeight, dpi_),
              buttonWidth = scaled(ButtonWidth, dpi_);
    // The buttons sit along the bottom margin; the list fills the rest above them, inside the
    // margins.
    const int buttonsTop = client.bottom - margin - buttonHeight;
    MoveWindow(list_, margin, margin, client.right - 2 * margin, buttonsTop - 2 * margin, TRUE);
    SendMessageW(list_, LB_SETITEMHEIGHT, 0, scaled(18, dpi_));
    // Clear sits at the left; Save and Print are right-aligned with a gap; e.g. at 96 dpi with a
    // 360-pixel client, Clear at 8, Save at 138, Print at 248.
    const int lefts[] = {margin, client.right - margin - 2 * buttonWidth - scaled(ButtonGap, dpi_),
                         client.right - margin - buttonWidth};
    const int ids[] = {TapeClearId, TapeSaveId, TapePrintId};
    for (int i = 0; i < 3; ++i) {
        HWND button = GetDlgItem(window_, ids[i]);
        MoveWindow(button, lefts[i], buttonsTop, buttonWidth, buttonHeight, TRUE);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    if (oldFont)
        DeleteObject(oldFont);
    if (oldBold)
        DeleteObject(oldBold);
}

// The long date and the time without seconds, both in the user's locale, joined by an en dash; if
// a format call fails its buffer stays empty.
std::wstring TapeWindow::dateText(const TapeTime& time) const {
    const LocalDate date = localDateOf(time);
    const LocalClock clock = localClockOf(time);
    SYSTEMTIME when{};
    when.wYear = static_cast<WORD>(date.year);
    when.wMonth = static_cast<WORD>(date.month);
    when.wDay = static_cast<WORD>(date.day);
    when.wHour = static_cast<WORD>(clock.hour);
    when.wMinute = static_cast<WORD>(clock.minute);
    wchar_t day[128] = {}, hour[64] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, &when, nullptr, day, 128, nullptr);
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, &when, nullptr, hour, 64);
    return std::wstring(day) + L" \u2013 " + hour;
}

// A date row goes before the line when the core marks one there; shownLines_ counts only the line
// rows, which showNewest relies on.
void TapeWindow::add(std::size_t index) {
    if (core_.tapeDateBefore(index)) { // not a line: never copied, reused or deleted
        const std::wstring date = dateText(*core_.tapeLineTime(index));
        const auto row =
            SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(date.c_str()));
        SendMessageW(list_, LB_SETITEMDATA, static_cast<WPARAM>(row), DateRow);
    }
    const std::wstring text = fromUtf8(core_.tapeLineText(index, warningWords()));
    const auto row = SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // The row's data marks a result, and WM_DRAWITEM draws such rows in bold.
    SendMessageW(list_, LB_SETITEMDATA, static_cast<WPARAM>(row),
                 core_.tapeLineIsResult(index) ? ResultRow : 0); // totals stand out
    ++shownLines_;
}

// The newest row at the bottom: as many rows above it as the list shows, no fewer (a list asked
// for its last row at the top may leave the rows before it out of view).
void TapeWindow::scrollToEnd() {
    // Rows that fit are the client height over the row height, at least one; e.g. a 180-pixel list
    // of 18-pixel rows holds 10, so with 25 rows the top index is 15 and rows 15 to 24 show.
    RECT client{};
    GetClientRect(list_, &client);
    const auto rowHeight = std::max<LRESULT>(1, SendMessageW(list_, LB_GETITEMHEIGHT, 0, 0));
    const auto rows = std::max<LRESULT>(1, (client.bottom - client.top) / rowHeight);
    const auto count = SendMessageW(list_, LB_GETCOUNT, 0, 0);
    SendMessageW(list_, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(0, count - rows)), 0);
}

// Before the tape window is first opened there is no list, and nothing to fill.
void TapeWindow::showAll() {
    if (!list_)
        return;
    // Redraw is off while the list is emptied and refilled, so it repaints once at the end instead
    // of once per row.
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    shownLines_ = 0;
    for (std::size_t index = 0; index < core_.tapeSize(); ++index)
        add(index);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    scrollToEnd();
    InvalidateRect(list_, nullptr, TRUE);
}

// Only the newest lines are appended, without refilling the list; the rows at the top are dropped
// first when the core has dropped its oldest lines.
void TapeWindow::showNewest(std::size_t count) {
    if (!isOpen())
        return;
    count = std::min(count, core_.tapeSize());
    // The oldest lines went at the cap, and the date lines before them; the first line left
    // has its date line.
    bool dropped = false;
    // Top rows are deleted until the shown lines and the new ones fit in the core's tape; e.g.
    // with 100 lines shown, a cap of 100 and one new line, one line row goes, plus any date rows
    // above it, which do not count.
    while (shownLines_ > 0 && shownLines_ + count > core_.tapeSize()) {
        if (!(SendMessageW(list_, LB_GETITEMDATA, 0, 0) & DateRow))
            --shownLines_;
        SendMessageW(list_, LB_DELETESTRING, 0, 0);
        dropped = true;
    }
    // If the new top row is a line that the core gives a date before, that date row is put back so
    // the first line keeps its date.
    if (dropped && shownLines_ > 0 && !(SendMessageW(list_, LB_GETITEMDATA, 0, 0) & DateRow) &&
        core_.tapeDateBefore(0)) {
        const std::wstring date = dateText(*core_.tapeLineTime(0));
        SendMessageW(list_, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(date.c_str()));
        SendMessageW(list_, LB_SETITEMDATA, 0, DateRow);
    }
    for (std::size_t index = core_.tapeSize() - count; index < core_.tapeSize(); ++index)
        add(index);
    scrollToEnd();
}

// A row's tape index is the count of line rows above it, found by walking from the top; date rows
// and rows out of range give none.
std::optional<std::size_t> TapeWindow::lineAt(int row) const {
    const auto count = list_ ? SendMessageW(list_, LB_GETCOUNT, 0, 0) : 0;
    if (row < 0 || row >= count || (SendMessageW(list_, LB_GETITEMDATA, row, 0) & DateRow))
        return std::nullopt;
    std::size_t index = 0;
    for (int before = 0; before < row; ++before)
        if (!(SendMessageW(list_, LB_GETITEMDATA, before, 0) & DateRow))
            ++index;
    // A row beyond the core's tape, as when the list lags behind the core, gives none.
    return index < core_.tapeSize() ? std::optional(index) : std::nullopt;
}

std::vector<std::size_t> TapeWindow::selectedLines() const {
    std::vector<std::size_t> lines;
    const auto count = SendMessageW(list_, LB_GETCOUNT, 0, 0);
    std::size_t index = 0;
    for (int row = 0; row < count; ++row) {
        // Date rows are skipped without counting, so index stays the tape index of each line row.
        if (SendMessageW(list_, LB_GETITEMDATA, row, 0) & DateRow)
            continue;
        if (SendMessageW(list_, LB_GETSEL, row, 0) > 0 && index < core_.tapeSize())
            lines.push_back(index);
        ++index;
    }
    return lines;
}

void TapeWindow::showTip() {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(list_, &at);
    const auto found = SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
    // A nonzero high word means the point lies outside the list's client area, so no row is under
    // the mouse.
    const int row = HIWORD(found) ? -1 : static_cast<int>(LOWORD(found));
    if (row != tipRow_) { // another line: its own tip, after the usual pause
        tipRow_ = row;
        // Popping the tip when the row changes makes the tooltip ask again for its text, now for
        // the new row.
        SendMessageW(tip_, TTM_POP, 0, 0);
    }
}

LRESULT TapeWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case TapeListId:
            if (HIWORD(wParam) == LBN_DBLCLK)
                reuse(static_cast<int>(SendMessageW(list_, LB_GETCARETINDEX, 0, 0)));
            return 0;
        case TapeClearId:
        case TapeUndoClearId: {
            // Clear and its undo both rebuild the whole list from the core and report through the
            // stepped hook.
            const StepResult result =
                LOWORD(wParam) == TapeClearId ? core_.clearTape() : core_.undoClearTape();
            showAll();
            if (hooks_.stepped)
                hooks_.stepped(result);
            return 0;
        }
        case TapeSaveId:
            saveAs();
            return 0;
        case TapeCopyId:
        case TapeCopyLinesId:
            copySelection(LOWORD(wParam) == TapeCopyLinesId);
            return 0;
        case TapeDeleteId:
            deleteSelection();
            return 0;
        case TapeKeepId:
            core_.setKeeping(!core_.keeping()); // off deletes the file
            return 0;
        case TapePrintId:
            print();
            return 0;
        default: // the calculator's commands in the tape's menu: a currency chosen
            // Only menu commands pass to the calculator: no control sent them (lParam 0) and their
            // code is 0, as the Currency submenu's items give.
            if (lParam == 0 && HIWORD(wParam) == 0 && hooks_.command)
                hooks_.command(LOWORD(wParam));
            return 0;
        }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // An empty list still asks to draw its focus with no item; there is nothing to draw.
        if (item.itemID == static_cast<UINT>(-1))
            return TRUE;
        const bool selected = item.itemState & ODS_SELECTED;
        FillRect(item.hDC, &item.rcItem,
                 GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        SetBkMode(item.hDC, TRANSPARENT);
        const auto length = SendMessageW(list_, LB_GETTEXTLEN, item.itemID, 0);
        // One more character for the terminating null LB_GETTEXT writes, dropped again by the
        // resize.
        std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        SendMessageW(list_, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
        const bool date = item.itemData & DateRow;
        const HGDIOBJ old = SelectObject(item.hDC, item.itemData & ResultRow ? bold_ : font_);
        RECT box = item.rcItem;
        InflateRect(&box, -scaled(4, dpi_), 0);
        // Line rows are drawn from the core, fitted to the box's width, while the list keeps the
        // whole text for the tooltip; date rows draw their stored text.
        if (const auto line =
                date ? std::optional<std::size_t>() : lineAt(static_cast<int>(item.itemID)))
            text = wideOf(core_.tapeLineFitted(*line, warningWords(),
                                               fitsIn(item.hDC, box.right - box.left)));
        if (date && !selected)
            SetTextColor(item.hDC, GetSysColor(COLOR_GRAYTEXT));
        // Date rows are left-aligned and cut with an ellipsis; lines are right-aligned so amounts
        // line up.
        DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &box,
                  (date ? DT_LEFT | DT_END_ELLIPSIS : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE |
                      DT_NOPREFIX);
        SelectObject(item.hDC, old);
        if (item.itemState & ODS_FOCUS)
            DrawFocusRect(item.hDC, &item.rcItem);
        return TRUE;
    }
    case WM_CONTEXTMENU:
        showMenu(lParam);
        return 0;
    case WM_APP: // the mouse moved over the list
        showTip();
        return 0;
    case WM_NOTIFY:
        // The text is kept in tipText_ because the tooltip reads the pointer after this returns;
        // date rows and no row give an empty tip.
        if (const auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            info->hdr.hwndFrom == tip_ && info->hdr.code == TTN_GETDISPINFOW) {
            tipText_.clear();
            if (lineAt(tipRow_)) {
                const auto length = SendMessageW(list_, LB_GETTEXTLEN, tipRow_, 0);
                tipText_.assign(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
                SendMessageW(list_, LB_GETTEXT, tipRow_, reinterpret_cast<LPARAM>(tipText_.data()));
                tipText_.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
            }
            const_cast<NMTTDISPINFOW*>(info)->lpszText = tipText_.data();
            return 0;
        }
        break;
    case WM_SIZE:
        // WM_SIZE can come while the window is still being created, before the list exists.
        if (list_)
            layout();
        return 0;
    case WM_DPICHANGED:
        // The new dpi is in the high word of wParam; layout rebuilds the fonts and sizes for it.
        dpi_ = HIWORD(wParam);
        layout();
        return 0;
    case WM_CLOSE:
        // Closing only hides the window, so toggle can show it again with its list and fonts.
        ShowWindow(window_, SW_HIDE);
        if (hooks_.closed)
            hooks_.closed();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}
