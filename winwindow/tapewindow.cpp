// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapewindow.h"

#include "screenfit.h"
#include "windowsupport.h"
#include "winregion.h"

#include <commdlg.h>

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

void TapeWindow::add(std::size_t index) {
    const std::wstring text = fromUtf8(core_.tapeLineText(index, warningWords()));
    const auto row = SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(list_, LB_SETITEMDATA, static_cast<WPARAM>(row),
                 core_.tapeLineIsResult(index) ? 1 : 0); // totals stand out
}

void TapeWindow::showAll() {
    if (!list_)
        return;
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    for (std::size_t index = 0; index < core_.tapeSize(); ++index)
        add(index);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    SendMessageW(list_, LB_SETTOPINDEX, core_.tapeSize(), 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void TapeWindow::showNewest(std::size_t count) {
    if (!isOpen())
        return;
    count = std::min(count, core_.tapeSize());
    // The oldest lines went at the cap.
    auto shown = static_cast<std::size_t>(SendMessageW(list_, LB_GETCOUNT, 0, 0));
    while (shown > 0 && shown + count > core_.tapeSize()) {
        SendMessageW(list_, LB_DELETESTRING, 0, 0);
        --shown;
    }
    for (std::size_t index = core_.tapeSize() - count; index < core_.tapeSize(); ++index)
        add(index);
    SendMessageW(list_, LB_SETTOPINDEX, core_.tapeSize() - 1, 0);
}

void TapeWindow::copySelection() {
    const auto count = SendMessageW(list_, LB_GETSELCOUNT, 0, 0);
    if (count <= 0)
        return;
    std::vector<int> rows(static_cast<std::size_t>(count));
    SendMessageW(list_, LB_GETSELITEMS, rows.size(), reinterpret_cast<LPARAM>(rows.data()));
    std::vector<std::size_t> indexes;
    for (int row : rows)
        if (row >= 0)
            indexes.push_back(static_cast<std::size_t>(row));
    setClipboardText(window_, fromUtf8(core_.tapeCopy(indexes, warningWords(), "\r\n")));
}

void TapeWindow::reuse(int row) {
    if (row < 0)
        return;
    const StepResult result = core_.reuseTapeLine(static_cast<std::size_t>(row));
    if (hooks_.stepped)
        hooks_.stepped(result);
    if (result.taken()) // the keys go on where the amount went
        SetActiveWindow(GetWindow(window_, GW_OWNER));
}

bool TapeWindow::saveTo(const std::wstring& path) {
    const std::string content =
        core_.tapeFile(tapeSaveChoice(utf16(path), TapeFileKind::Text).kind,
                       languageOf(toUtf8(hooks_.word(Word::LanguageCode))), warningWords());
    // Written beside and renamed over, so that a failed save leaves no half a file.
    const std::wstring fresh = path + L".new";
    FILE* out = _wfopen(fresh.c_str(), L"wb");
    if (!out)
        return false;
    const bool written = std::fwrite(content.data(), 1, content.size(), out) == content.size();
    if (std::fclose(out) != 0 || !written ||
        !MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(fresh.c_str());
        return false;
    }
    return true;
}

void TapeWindow::saveAs() {
    wchar_t path[MAX_PATH] = L"tape.csv";
    std::wstring filter = hooks_.word(Word::CsvFilter) + L'\0' + L"*.csv" + L'\0' +
                          hooks_.word(Word::TextFilter) + L'\0' + L"*.txt" + L'\0' + L'\0';
    const std::wstring title = hooks_.word(Word::SaveTitle);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = L"csv"; // the chosen type's, so that overwriting is asked about
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&dialog))
        return;
    const TapeSaveChoice choice = tapeSaveChoice(
        utf16(path), dialog.nFilterIndex == 2 ? TapeFileKind::Text : TapeFileKind::Csv);
    const std::wstring chosen(choice.path.begin(), choice.path.end());
    if (!saveTo(chosen)) {
        std::wstring why = hooks_.word(Word::NotSaved);
        if (const std::size_t at = why.find(L"%1"); at != std::wstring::npos)
            why.replace(at, 2, chosen);
        MessageBoxW(window_, why.c_str(), hooks_.word(Word::TapeTitle).c_str(),
                    MB_OK | MB_ICONWARNING);
    }
}

void TapeWindow::print() {
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS;
    if (!PrintDlgW(&dialog) || !dialog.hDC)
        return;
    const HDC dc = dialog.hDC;
    const int dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
    const int margin = dpiY / 2, lineHeight = MulDiv(14, dpiY, 72);
    LOGFONTW face{};
    face.lfHeight = -MulDiv(10, dpiY, 72);
    std::wcsncpy(face.lfFaceName, L"MS Sans Serif", LF_FACESIZE - 1);
    const HFONT font = CreateFontIndirectW(&face);
    face.lfWeight = FW_BOLD;
    const HFONT bold = CreateFontIndirectW(&face);

    // The heading: title, date, the rate and the rounding rule.
    std::vector<std::pair<std::wstring, bool>> rows;
    rows.emplace_back(hooks_.word(Word::TapeTitle), true);
    wchar_t date[64] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, date, 64, nullptr);
    rows.emplace_back(date, false);
    std::wstring rule = hooks_.word(Word::RateRule);
    if (const std::size_t at = rule.find(L"%1"); at != std::wstring::npos)
        rule.replace(at, 2, fromUtf8(core_.rateText()));
    rows.emplace_back(rule, false);
    rows.emplace_back(L"", false);
    for (std::size_t index = 0; index < core_.tapeSize(); ++index)
        rows.emplace_back(fromUtf8(core_.tapeLineText(index, warningWords())),
                          core_.tapeLineIsResult(index));

    DOCINFOW document{};
    document.cbSize = sizeof document;
    const std::wstring title = hooks_.word(Word::TapeTitle);
    document.lpszDocName = title.c_str();
    const HGDIOBJ original = SelectObject(dc, font);
    if (StartDocW(dc, &document) > 0) {
        const int perPage = std::max(1, (height - 3 * margin) / lineHeight);
        int page = 0;
        for (std::size_t first = 0; first < rows.size();
             first += static_cast<std::size_t>(perPage)) {
            StartPage(dc);
            ++page;
            int y = margin;
            for (std::size_t i = first; i < std::min(rows.size(), first + perPage);
                 ++i, y += lineHeight) {
                SelectObject(dc, rows[i].second ? bold : font);
                RECT box{margin, y, width - margin, y + lineHeight};
                DrawTextW(dc, rows[i].first.c_str(), -1, &box,
                          (i < 4 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_NOPREFIX);
            }
            SelectObject(dc, font);
            const std::wstring number = std::to_wstring(page);
            RECT foot{margin, height - margin - lineHeight, width - margin, height - margin};
            DrawTextW(dc, number.c_str(), -1, &foot, DT_CENTER | DT_SINGLELINE);
            EndPage(dc);
        }
        EndDoc(dc);
    }
    SelectObject(dc, original); // no font is deleted while the printer holds it
    DeleteObject(font);
    DeleteObject(bold);
    DeleteDC(dc);
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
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
    AppendMenuW(menu, MF_STRING, TapeClearId, hooks_.word(Word::Clear).c_str());
    AppendMenuW(menu, MF_STRING | (core_.canUndoClear() ? 0 : MF_GRAYED), TapeUndoClearId,
                (hooks_.word(Word::UndoClear) + L"\tCtrl+Z").c_str());
    AppendMenuW(menu, MF_STRING, TapeSaveId, hooks_.word(Word::SaveAs).c_str());
    AppendMenuW(menu, MF_STRING, TapePrintId, hooks_.word(Word::Print).c_str());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu,
                MF_STRING | (core_.keeping() ? MF_CHECKED : 0) | (core_.canKeep() ? 0 : MF_GRAYED),
                TapeKeepId, hooks_.word(Word::KeepTape).c_str());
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
        copySelection();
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
            copySelection();
            return 0;
        case TapeKeepId:
            core_.setKeeping(!core_.keeping()); // off deletes the file
            return 0;
        case TapePrintId:
            print();
            return 0;
        default:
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
        const HGDIOBJ old = SelectObject(item.hDC, item.itemData ? bold_ : font_);
        RECT box = item.rcItem;
        InflateRect(&box, -scaled(4, dpi_), 0);
        DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &box,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(item.hDC, old);
        if (item.itemState & ODS_FOCUS)
            DrawFocusRect(item.hDC, &item.rcItem);
        return TRUE;
    }
    case WM_CONTEXTMENU:
        showMenu(lParam);
        return 0;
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
