// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapewindow.h"

#include "screenfit.h"
#include "windowsupport.h"
#include "winregion.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

int scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}

std::u16string_view utf16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

std::wstring wideOf(const std::u16string& text) {
    return {text.begin(), text.end()};
}

std::function<bool(std::u16string_view)> fitsIn(HDC dc, int width) {
    return [dc, width](std::u16string_view text) {
        SIZE size{};
        GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()),
                              static_cast<int>(text.size()), &size);
        return size.cx <= width;
    };
}

std::wstring replaced(std::wstring text, std::wstring_view mark, std::wstring_view with) {
    if (const std::size_t at = text.find(mark); at != std::wstring::npos)
        text.replace(at, mark.size(), with);
    return text;
}

// The system's words for an error, without their last full stop and line end.
std::wstring systemReason(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = text ? text : L"error " + std::to_wstring(error);
    if (text)
        LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                               reason.back() == L' ' || reason.back() == L'.'))
        reason.pop_back();
    return reason;
}

// A list's mouse moves: the tooltip shows the line under the mouse.
LRESULT CALLBACK listProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    if (message == WM_MOUSEMOVE)
        PostMessageW(GetParent(list), WM_APP, 0, 0);
    return DefSubclassProc(list, message, wParam, lParam);
}

} // namespace

TapeWindow::TapeWindow(HINSTANCE instance, CalculatorCore& core, Hooks hooks)
    : instance_(instance), core_(core), hooks_(std::move(hooks)) {}

TapeWindow::~TapeWindow() {
    if (font_)
        DeleteObject(font_);
    if (bold_)
        DeleteObject(bold_);
}

std::string TapeWindow::words(Warning warning) const {
    return toUtf8(
        hooks_.word(warning == Warning::DivideByZero ? Word::DivideByZero : Word::TooLarge));
}

void TapeWindow::create(HWND owner) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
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
    list_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"LISTBOX", hooks_.word(Word::Tape).c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL |
            LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
        0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(TapeListId)), instance_,
        nullptr);
    const std::pair<int, Word> buttons[] = {
        {TapeClearId, Word::Clear}, {TapeSaveId, Word::SaveAs}, {TapePrintId, Word::Print}};
    for (const auto& [id, word] : buttons)
        CreateWindowExW(0, L"BUTTON", hooks_.word(word).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    // The whole line under the mouse, where the list shows it cut.
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(list_);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 800);
    SetWindowSubclass(list_, listProcedure, 1, 0);
}

bool TapeWindow::toggle(HWND owner, UINT dpi) {
    if (!window_)
        create(owner);
    if (isOpen()) {
        ShowWindow(window_, SW_HIDE);
        if (hooks_.closed)
            hooks_.closed();
        return false;
    }
    dpi_ = dpi;
    // Beside the calculator, its client area as tall as the calculator's.
    RECT frame{}, client{}, own{}, ownClient{};
    GetWindowRect(owner, &frame);
    GetClientRect(owner, &client);
    GetWindowRect(window_, &own);
    GetClientRect(window_, &ownClient);
    const int extra = (own.bottom - own.top) - (ownClient.bottom - ownClient.top);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const TapePlacement placement = tapePlace(
        {frame.left, frame.top, frame.right - frame.left, client.bottom + extra}, scaled(360, dpi),
        scaled(240, dpi), {work.left, work.top, work.right - work.left, work.bottom - work.top},
        scaled(8, dpi));
    const ScreenRect& place = placement.tape;
    if (placement.calculatorLeft != frame.left)
        SetWindowPos(owner, nullptr, placement.calculatorLeft, frame.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(window_, nullptr, place.left, place.top, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    layout();
    showAll();
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    return true;
}

void TapeWindow::layout() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW face = metrics.lfMessageFont;
    face.lfHeight = -MulDiv(9, static_cast<int>(dpi_), 72);
    // The old fonts go once the controls hold the new ones.
    const HFONT oldFont = font_, oldBold = bold_;
    font_ = CreateFontIndirectW(&face);
    face.lfWeight = FW_BOLD;
    bold_ = CreateFontIndirectW(&face);

    RECT client{};
    GetClientRect(window_, &client);
    const int margin = scaled(8, dpi_), buttonHeight = scaled(25, dpi_),
              buttonWidth = scaled(104, dpi_);
    const int buttonsTop = client.bottom - margin - buttonHeight;
    MoveWindow(list_, margin, margin, client.right - 2 * margin, buttonsTop - 2 * margin, TRUE);
    SendMessageW(list_, LB_SETITEMHEIGHT, 0, scaled(18, dpi_));
    const int lefts[] = {margin, client.right - margin - 2 * buttonWidth - scaled(6, dpi_),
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

void TapeWindow::add(std::size_t index) {
    if (core_.tapeDateBefore(index)) { // not a line: never copied, reused or deleted
        const std::wstring date = dateText(*core_.tapeLineTime(index));
        const auto row =
            SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(date.c_str()));
        SendMessageW(list_, LB_SETITEMDATA, static_cast<WPARAM>(row), DateRow);
    }
    const std::wstring text = fromUtf8(core_.tapeLineText(index, warningWords()));
    const auto row = SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(list_, LB_SETITEMDATA, static_cast<WPARAM>(row),
                 core_.tapeLineIsResult(index) ? ResultRow : 0); // totals stand out
    ++shownLines_;
}

void TapeWindow::showAll() {
    if (!list_)
        return;
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    shownLines_ = 0;
    for (std::size_t index = 0; index < core_.tapeSize(); ++index)
        add(index);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    SendMessageW(list_, LB_SETTOPINDEX, SendMessageW(list_, LB_GETCOUNT, 0, 0), 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void TapeWindow::showNewest(std::size_t count) {
    if (!isOpen())
        return;
    count = std::min(count, core_.tapeSize());
    // The oldest lines went at the cap, and the date lines before them; the first line left
    // has its date line.
    bool dropped = false;
    while (shownLines_ > 0 && shownLines_ + count > core_.tapeSize()) {
        if (!(SendMessageW(list_, LB_GETITEMDATA, 0, 0) & DateRow))
            --shownLines_;
        SendMessageW(list_, LB_DELETESTRING, 0, 0);
        dropped = true;
    }
    if (dropped && shownLines_ > 0 && !(SendMessageW(list_, LB_GETITEMDATA, 0, 0) & DateRow) &&
        core_.tapeDateBefore(0)) {
        const std::wstring date = dateText(*core_.tapeLineTime(0));
        SendMessageW(list_, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(date.c_str()));
        SendMessageW(list_, LB_SETITEMDATA, 0, DateRow);
    }
    for (std::size_t index = core_.tapeSize() - count; index < core_.tapeSize(); ++index)
        add(index);
    SendMessageW(list_, LB_SETTOPINDEX, SendMessageW(list_, LB_GETCOUNT, 0, 0) - 1, 0);
}

std::optional<std::size_t> TapeWindow::lineAt(int row) const {
    const auto count = list_ ? SendMessageW(list_, LB_GETCOUNT, 0, 0) : 0;
    if (row < 0 || row >= count || (SendMessageW(list_, LB_GETITEMDATA, row, 0) & DateRow))
        return std::nullopt;
    std::size_t index = 0;
    for (int before = 0; before < row; ++before)
        if (!(SendMessageW(list_, LB_GETITEMDATA, before, 0) & DateRow))
            ++index;
    return index < core_.tapeSize() ? std::optional(index) : std::nullopt;
}

std::vector<std::size_t> TapeWindow::selectedLines() const {
    std::vector<std::size_t> lines;
    const auto count = SendMessageW(list_, LB_GETCOUNT, 0, 0);
    std::size_t index = 0;
    for (int row = 0; row < count; ++row) {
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
    const int row = HIWORD(found) ? -1 : static_cast<int>(LOWORD(found));
    if (row != tipRow_) { // another line: its own tip, after the usual pause
        tipRow_ = row;
        SendMessageW(tip_, TTM_POP, 0, 0);
    }
}

void TapeWindow::copySelection(bool asLines) {
    const std::vector<std::size_t> lines = selectedLines();
    if (lines.empty())
        return;
    setClipboardText(window_, fromUtf8(asLines ? core_.tapeCopyLines(lines, warningWords(), "\r\n")
                                               : core_.tapeCopy(lines, warningWords(), "\r\n")));
}

void TapeWindow::deleteSelection() {
    const std::vector<std::size_t> lines = selectedLines();
    if (lines.empty())
        return;
    const StepResult result = core_.removeTapeLines(lines);
    showAll();
    if (hooks_.stepped)
        hooks_.stepped(result);
}

void TapeWindow::reuse(int row) {
    const auto line = lineAt(row);
    if (!line)
        return;
    const StepResult result = core_.reuseTapeLine(*line);
    if (hooks_.stepped)
        hooks_.stepped(result);
    if (result.taken()) // the keys go on where the amount went
        SetActiveWindow(GetWindow(window_, GW_OWNER));
}

bool TapeWindow::saveTo(const std::wstring& path, std::wstring* why) {
    const std::string content =
        core_.tapeFile(tapeSaveChoice(utf16(path), TapeFileKind::Text).kind,
                       languageOf(toUtf8(hooks_.word(Word::LanguageCode))), warningWords());
    // Written beside and renamed over, so that a failed save leaves no half a file.
    const std::wstring fresh = path + L".new";
    DWORD error = ERROR_SUCCESS;
    const HANDLE file = CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
    } else {
        DWORD written = 0;
        if (!WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written,
                       nullptr) ||
            written != content.size())
            error = GetLastError();
        if (!CloseHandle(file) && error == ERROR_SUCCESS)
            error = GetLastError();
        if (error == ERROR_SUCCESS &&
            !MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
            error = GetLastError();
        if (error != ERROR_SUCCESS)
            DeleteFileW(fresh.c_str());
    }
    if (error != ERROR_SUCCESS && why)
        *why = systemReason(error);
    return error == ERROR_SUCCESS;
}

std::wstring TapeWindow::saveFolder() const {
    const DWORD last =
        lastFolder_.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(lastFolder_.c_str());
    if (last != INVALID_FILE_ATTRIBUTES && (last & FILE_ATTRIBUTE_DIRECTORY))
        return lastFolder_;
    wchar_t documents[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents)) ? documents
                                                                                       : L"";
}

std::wstring TapeWindow::proposedName(std::string_view extension) const {
    return fromUtf8(datedTapeName(toUtf8(hooks_.word(Word::TapeStem)), tapeTimeNow(), extension));
}

void TapeWindow::saveAs() {
    wchar_t path[MAX_PATH] = {};
    const std::wstring proposed = proposedName("csv");
    proposed.copy(path, MAX_PATH - 1);
    const std::wstring folder = saveFolder();
    std::wstring filter = hooks_.word(Word::CsvFilter) + L'\0' + L"*.csv" + L'\0' +
                          hooks_.word(Word::TextFilter) + L'\0' + L"*.txt" + L'\0' + L'\0';
    const std::wstring title = hooks_.word(Word::SaveTitle);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = L"csv"; // the chosen type's, so that overwriting is asked about
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&dialog))
        return;
    const TapeSaveChoice choice = tapeSaveChoice(
        utf16(path), dialog.nFilterIndex == 2 ? TapeFileKind::Text : TapeFileKind::Csv);
    const std::wstring chosen(choice.path.begin(), choice.path.end());
    if (const std::size_t slash = chosen.find_last_of(L"\\/"); slash != std::wstring::npos)
        lastFolder_ = chosen.substr(0, slash);
    std::wstring why;
    if (!saveTo(chosen, &why))
        MessageBoxW(
            window_,
            replaced(replaced(hooks_.word(Word::NotSaved), L"%1", chosen), L"%2", why).c_str(),
            hooks_.word(Word::TapeTitle).c_str(), MB_OK | MB_ICONWARNING);
}

void TapeWindow::print() {
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS;
    if (!PrintDlgW(&dialog) || !dialog.hDC)
        return;
    printTo(dialog.hDC);
    DeleteDC(dialog.hDC);
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
}

// On every page a header (the title and the page, when it was printed, the rate and the rule),
// then the lines across the page with their times, and date lines where the day or run changes.
void TapeWindow::printTo(HDC dc) {
    const int dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
    const int margin = dpiY / 2, lineHeight = MulDiv(14, dpiY, 72);
    LOGFONTW face{};
    face.lfHeight = -MulDiv(10, dpiY, 72);
    std::wcsncpy(face.lfFaceName, L"MS Sans Serif", LF_FACESIZE - 1);
    const HFONT font = CreateFontIndirectW(&face);
    face.lfWeight = FW_BOLD;
    const HFONT bold = CreateFontIndirectW(&face);
    face.lfHeight = -MulDiv(14, dpiY, 72);
    const HFONT title = CreateFontIndirectW(&face);
    const HGDIOBJ original = SelectObject(dc, font);

    wchar_t date[64] = {}, time[64] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, date, 64, nullptr);
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, time, 64);
    const std::wstring printed = std::wstring(date) + L" " + time;
    const std::wstring rule =
        replaced(hooks_.word(Word::RateRule), L"%1", fromUtf8(core_.rateText()));
    const std::wstring heading = hooks_.word(Word::TapeTitle);
    RECT ruleBox{margin, 0, width - margin, 0};
    DrawTextW(dc, rule.c_str(), -1, &ruleBox, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const int header = 2 * lineHeight + (ruleBox.bottom - ruleBox.top) + lineHeight;
    SIZE timeSize{};
    GetTextExtentPoint32W(dc, L"00:00 PM", 8, &timeSize);
    const int timeWidth = timeSize.cx + lineHeight;

    struct Row {
        bool date;
        std::size_t index;
    };
    std::vector<Row> rows;
    for (std::size_t index = 0; index < core_.tapeSize(); ++index) {
        if (core_.tapeDateBefore(index))
            rows.push_back({true, index});
        rows.push_back({false, index});
    }
    const auto perPage =
        static_cast<std::size_t>(std::max(1, (height - 2 * margin - header) / lineHeight));
    const std::size_t pages = std::max<std::size_t>(1, (rows.size() + perPage - 1) / perPage);

    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = heading.c_str();
    if (StartDocW(dc, &document) > 0) {
        for (std::size_t page = 0; page < pages; ++page) {
            StartPage(dc);
            int y = margin;
            const auto draw = [&](const std::wstring& text, HFONT with, int left, int right,
                                  UINT align) {
                SelectObject(dc, with);
                RECT box{left, y, right, y + lineHeight};
                DrawTextW(dc, text.c_str(), -1, &box,
                          align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            };
            draw(heading, title, margin, width - margin, DT_LEFT);
            draw(replaced(replaced(hooks_.word(Word::PageOf), L"%1", std::to_wstring(page + 1)),
                          L"%2", std::to_wstring(pages)),
                 font, margin, width - margin, DT_RIGHT);
            y += lineHeight;
            draw(printed, font, margin, width - margin, DT_LEFT);
            y += lineHeight;
            SelectObject(dc, font);
            RECT box{margin, y, width - margin, y + (ruleBox.bottom - ruleBox.top)};
            DrawTextW(dc, rule.c_str(), -1, &box, DT_WORDBREAK | DT_NOPREFIX);
            y += ruleBox.bottom - ruleBox.top + lineHeight / 2;
            MoveToEx(dc, margin, y, nullptr);
            LineTo(dc, width - margin, y);
            y += lineHeight / 2;
            for (std::size_t at = page * perPage; at < std::min(rows.size(), (page + 1) * perPage);
                 ++at, y += lineHeight) {
                const Row& row = rows[at];
                const auto made = core_.tapeLineTime(row.index);
                if (row.date) {
                    draw(dateText(*made), bold, margin, width - margin, DT_LEFT);
                    continue;
                }
                if (made) {
                    const LocalClock clock = localClockOf(*made);
                    SYSTEMTIME when{};
                    when.wYear = 2000;
                    when.wMonth = when.wDay = 1;
                    when.wHour = static_cast<WORD>(clock.hour);
                    when.wMinute = static_cast<WORD>(clock.minute);
                    wchar_t hour[64] = {};
                    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, &when, nullptr, hour,
                                    64);
                    draw(hour, font, margin, margin + timeWidth, DT_LEFT);
                }
                const HFONT with = core_.tapeLineIsResult(row.index) ? bold : font;
                SelectObject(dc, with);
                draw(wideOf(core_.tapeLineFitted(row.index, warningWords(),
                                                 fitsIn(dc, width - 2 * margin - timeWidth))),
                     with, margin + timeWidth, width - margin, DT_RIGHT);
            }
            EndPage(dc);
        }
        EndDoc(dc);
    }
    SelectObject(dc, original); // no font is deleted while the printer holds it
    DeleteObject(font);
    DeleteObject(bold);
    DeleteObject(title);
}

// The list's menu, as on Linux: what the buttons do, Copy and Undo clear, and the setting.
void TapeWindow::showMenu(LPARAM at) {
    POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (at == -1) { // from the keyboard: at the list's middle
        RECT box{};
        GetWindowRect(list_, &box);
        point = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    const bool selected = SendMessageW(list_, LB_GETSELCOUNT, 0, 0) > 0;
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | (selected ? 0 : MF_GRAYED), TapeCopyId,
                (hooks_.word(Word::Copy) + L"\tCtrl+C").c_str());
    AppendMenuW(menu, MF_STRING | (selected ? 0 : MF_GRAYED), TapeCopyLinesId,
                (hooks_.word(Word::CopyLines) + L"\tCtrl+Shift+C").c_str());
    AppendMenuW(menu, MF_STRING | (selected ? 0 : MF_GRAYED), TapeDeleteId,
                (hooks_.word(Word::Delete) + L"\tDel").c_str());
    AppendMenuW(menu, MF_STRING, TapeClearId, hooks_.word(Word::Clear).c_str());
    AppendMenuW(menu, MF_STRING | (core_.canUndoClear() ? 0 : MF_GRAYED), TapeUndoClearId,
                (hooks_.word(Word::UndoClear) + L"\tCtrl+Z").c_str());
    AppendMenuW(menu, MF_STRING, TapeSaveId, hooks_.word(Word::SaveAs).c_str());
    AppendMenuW(menu, MF_STRING, TapePrintId, hooks_.word(Word::Print).c_str());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu,
                MF_STRING | (core_.keeping() ? MF_CHECKED : 0) | (core_.canKeep() ? 0 : MF_GRAYED),
                TapeKeepId, hooks_.word(Word::KeepTape).c_str());
    if (hooks_.currencyMenu)
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(hooks_.currencyMenu()),
                    hooks_.word(Word::Currency).c_str());
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, window_, nullptr);
    DestroyMenu(menu);
}

bool TapeWindow::takeKeyboardMessage(const MSG& message) {
    if (!window_ || (message.hwnd != window_ && GetAncestor(message.hwnd, GA_ROOT) != window_))
        return false;
    if (message.message != WM_KEYDOWN)
        return false;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (control && message.wParam == 'C') {
        copySelection(GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    if (!control && message.wParam == VK_DELETE && message.hwnd == list_) {
        deleteSelection();
        return true;
    }
    if (control && message.wParam == 'Z') {
        PostMessageW(window_, WM_COMMAND, TapeUndoClearId, 0);
        return true;
    }
    if (message.wParam == VK_RETURN && message.hwnd == list_) {
        reuse(static_cast<int>(SendMessageW(list_, LB_GETCARETINDEX, 0, 0)));
        return true;
    }
    return false;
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
            if (lParam == 0 && HIWORD(wParam) == 0 && hooks_.command)
                hooks_.command(LOWORD(wParam));
            return 0;
        }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.itemID == static_cast<UINT>(-1))
            return TRUE;
        const bool selected = item.itemState & ODS_SELECTED;
        FillRect(item.hDC, &item.rcItem,
                 GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        SetBkMode(item.hDC, TRANSPARENT);
        const auto length = SendMessageW(list_, LB_GETTEXTLEN, item.itemID, 0);
        std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        SendMessageW(list_, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
        const bool date = item.itemData & DateRow;
        const HGDIOBJ old = SelectObject(item.hDC, item.itemData & ResultRow ? bold_ : font_);
        RECT box = item.rcItem;
        InflateRect(&box, -scaled(4, dpi_), 0);
        if (const auto line =
                date ? std::optional<std::size_t>() : lineAt(static_cast<int>(item.itemID)))
            text = wideOf(core_.tapeLineFitted(*line, warningWords(),
                                               fitsIn(item.hDC, box.right - box.left)));
        if (date && !selected)
            SetTextColor(item.hDC, GetSysColor(COLOR_GRAYTEXT));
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
        if (list_)
            layout();
        return 0;
    case WM_DPICHANGED:
        dpi_ = HIWORD(wParam);
        layout();
        return 0;
    case WM_CLOSE:
        ShowWindow(window_, SW_HIDE);
        if (hooks_.closed)
            hooks_.closed();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}
