// SPDX-License-Identifier: GPL-3.0-or-later
// The tape window's files: Save as… (CSV or text, where and under which name) and Print….
#include "tapewindow.h"

#include "windowsupport.h"
#include "winregion.h"

#include <commdlg.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

// The kind comes from tapeSaveChoice on this path, as in saveAs, so both agree on what is written.
bool TapeWindow::saveTo(const std::wstring& path, std::wstring* why) {
    const std::string content =
        core_.tapeFile(tapeSaveChoice(utf16(path), TapeFileKind::Text).kind,
                       languageOf(toUtf8(hooks_.word(Word::LanguageCode))), warningWords());
    // Written beside and renamed over, so that a failed save leaves no half a file.
    const std::wstring fresh = path + L".new";
    DWORD error = ERROR_SUCCESS;
    // CREATE_ALWAYS empties a leftover .new; share mode 0 keeps others out while it is written.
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
        // A close failure counts only when nothing failed before, so the first error is the one
        // reported.
        if (!CloseHandle(file) && error == ERROR_SUCCESS)
            error = GetLastError();
        // The rename follows only a complete write and close, and replaces any file already at
        // path.
        if (error == ERROR_SUCCESS &&
            !MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
            error = GetLastError();
        // On failure the .new file is removed and the file at path is left as it was.
        if (error != ERROR_SUCCESS)
            DeleteFileW(fresh.c_str());
    }
    if (error != ERROR_SUCCESS && why)
        *why = systemReason(error);
    return error == ERROR_SUCCESS;
}

std::wstring TapeWindow::saveFolder() const {
    const std::wstring lastFolder = fromUtf8(core_.lastSaveFolder().value_or(std::string()));
    // The remembered folder is offered only while it still exists as a directory.
    const DWORD last =
        lastFolder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(lastFolder.c_str());
    if (last != INVALID_FILE_ATTRIBUTES && (last & FILE_ATTRIBUTE_DIRECTORY))
        return lastFolder;
    wchar_t documents[MAX_PATH] = {};
    // Otherwise Documents, or an empty string, which saveAs turns into no initial folder.
    return SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents)) ? documents
                                                                                       : L"";
}

std::wstring TapeWindow::proposedName(std::string_view extension) const {
    // A dated name from the TapeStem word, the tape clock's time now and the extension.
    return fromUtf8(datedTapeName(toUtf8(hooks_.word(Word::TapeStem)), tapeTimeNow(), extension));
}

void TapeWindow::saveAs() {
    wchar_t path[MAX_PATH] = {};
    const std::wstring proposed = proposedName("csv");
    // At most MAX_PATH - 1 characters are copied, so the zeroed buffer keeps its terminator.
    proposed.copy(path, MAX_PATH - 1);
    const std::wstring folder = saveFolder();
    // Description and pattern pairs, each ended by a NUL, with one more NUL closing the list.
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
    // nFilterIndex counts from 1, so 2 is the text filter; anything else saves as CSV.
    const TapeSaveChoice choice = tapeSaveChoice(
        utf16(path), dialog.nFilterIndex == 2 ? TapeFileKind::Text : TapeFileKind::Csv);
    const std::wstring chosen(choice.path.begin(), choice.path.end());
    // The folder is everything before the last backslash or slash, so C:\Tapes\a.csv remembers
    // C:\Tapes, even if the save then fails.
    if (const std::size_t slash = chosen.find_last_of(L"\\/"); slash != std::wstring::npos)
        core_.rememberSaveFolder(toUtf8(chosen.substr(0, slash)));
    std::wstring why;
    // replaced changes only the first %1 and the first %2, giving the path and the system's
    // reason.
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
    // The whole tape is printed, so the selection and page range choices are hidden.
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS;
    if (!PrintDlgW(&dialog) || !dialog.hDC)
        return;
    printTo(dialog.hDC);
    // The device context and the dialog's DEVMODE and DEVNAMES memory are the caller's to free.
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
    // The body font is selected first, so the rule's wrapped height and the time column's width
    // are measured in it.
    const HGDIOBJ original = SelectObject(dc, font);

    wchar_t date[64] = {}, time[64] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, date, 64, nullptr);
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, time, 64);
    const std::wstring printed = std::wstring(date) + L" " + time;
    const std::wstring rule =
        replaced(hooks_.word(Word::RateRule), L"%1", fromUtf8(core_.rateText()));
    const std::wstring heading = hooks_.word(Word::TapeTitle);
    RECT ruleBox{margin, 0, width - margin, 0};
    // DT_CALCRECT draws nothing; it keeps the box's width and moves its bottom to the wrapped
    // rule's height.
    DrawTextW(dc, rule.c_str(), -1, &ruleBox, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // The title line, the printed-time line, the rule, and one line split around the ruled line.
    const int header = 2 * lineHeight + (ruleBox.bottom - ruleBox.top) + lineHeight;
    SIZE timeSize{};
    GetTextExtentPoint32W(dc, L"00:00 PM", 8, &timeSize);
    const int timeWidth = timeSize.cx + lineHeight;

    const auto perPage =
        static_cast<std::size_t>(std::max(1, (height - 2 * margin - header) / lineHeight));
    const auto pages = core_.tapePrintPages(perPage);

    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = heading.c_str();
    // When StartDocW fails nothing is printed, yet the fonts are still freed below.
    if (StartDocW(dc, &document) > 0) {
        for (std::size_t page = 0; page < pages.size(); ++page) {
            StartPage(dc);
            int y = margin;
            // y is captured by reference, so each call draws on the current line; title and page
            // number share one line.
            const auto draw = [&](const std::wstring& text, HFONT with, int left, int right,
                                  UINT align) {
                SelectObject(dc, with);
                RECT box{left, y, right, y + lineHeight};
                DrawTextW(dc, text.c_str(), -1, &box,
                          align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            };
            draw(heading, title, margin, width - margin, DT_LEFT);
            draw(replaced(replaced(hooks_.word(Word::PageOf), L"%1", std::to_wstring(page + 1)),
                          L"%2", std::to_wstring(pages.size())),
                 font, margin, width - margin, DT_RIGHT);
            y += lineHeight;
            draw(printed, font, margin, width - margin, DT_LEFT);
            y += lineHeight;
            SelectObject(dc, font);
            RECT box{margin, y, width - margin, y + (ruleBox.bottom - ruleBox.top)};
            DrawTextW(dc, rule.c_str(), -1, &box, DT_WORDBREAK | DT_NOPREFIX);
            // Half a line, the ruled line, then another half, which together fill the last line
            // counted in header.
            y += ruleBox.bottom - ruleBox.top + lineHeight / 2;
            MoveToEx(dc, margin, y, nullptr);
            LineTo(dc, width - margin, y);
            y += lineHeight / 2;
            for (const CalculatorCore::PrintRow& row : pages[page]) {
                const auto made = core_.tapeLineTime(row.index);
                // A date row holds only the day of the line's time, in bold.
                if (row.date) {
                    draw(dateText(*made), bold, margin, width - margin, DT_LEFT);
                    y += lineHeight;
                    continue;
                }
                if (made) {
                    // Only hour and minute are formatted; the fixed date just makes a valid
                    // SYSTEMTIME.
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
                // Result lines are bold; selecting the font first lets fitsIn measure with the
                // font that draws, in the width beside the time column.
                const HFONT with = core_.tapeLineIsResult(row.index) ? bold : font;
                SelectObject(dc, with);
                draw(wideOf(core_.tapeLineFitted(row.index, warningWords(),
                                                 fitsIn(dc, width - 2 * margin - timeWidth))),
                     with, margin + timeWidth, width - margin, DT_RIGHT);
                y += lineHeight;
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
