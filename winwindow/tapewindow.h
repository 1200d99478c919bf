// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculatorcore.h"
#include "words.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

inline constexpr wchar_t TapeClassName[] = L"TarvenzoTape";
inline constexpr int TapeListId = 10;
enum TapeButton : int {
    TapeClearId = 11,
    TapeSaveId,
    TapePrintId,
    TapeUndoClearId,
    TapeCopyId,
    TapeKeepId,
    TapeCopyLinesId,
    TapeDeleteId
};
// A list item's data: a result (bold), a date line (no tape line).
inline constexpr LPARAM ResultRow = 1, DateRow = 2;

// The tape beside the Windows calculator: a list of its lines in the region's style (results in
// bold), a date line where the day or the run changes, the newest in view, that screen readers
// read item by item; long lines lose their middle, never the converted amount, and show whole in
// a tooltip. Lines can be selected, copied as amounts (Ctrl+C) or as text (Ctrl+Shift+C) and
// deleted (Delete); a double click or Enter enters a line's amount as the number being keyed in;
// Clear and Delete are taken back with Ctrl+Z; Save as… (CSV or text) and Print… work on the
// whole tape.
class TapeWindow {
public:
    struct Hooks {
        std::function<std::wstring(Word)> word;
        // A reuse, a clear or its undo (Ctrl+Z) ran: what the calculator shows of it.
        std::function<void(const StepResult&)> stepped;
        // The calculator's Currency menu, and its commands, which the tape's menu offers too.
        std::function<HMENU()> currencyMenu;
        std::function<void(UINT)> command;
        std::function<void()> closed;
    };
    TapeWindow(HINSTANCE instance, CalculatorCore& core, Hooks hooks);
    ~TapeWindow();
    TapeWindow(const TapeWindow&) = delete;
    TapeWindow& operator=(const TapeWindow&) = delete;

    // Opens beside the owner, or closes; true when it is now open.
    bool toggle(HWND owner, UINT dpi);
    bool isOpen() const { return window_ && IsWindowVisible(window_); }
    HWND handle() const { return window_; }
    void showAll();
    void showNewest(std::size_t count = 1);
    void copySelection(bool asLines = false);
    void deleteSelection();
    void reuse(int row);
    // The tape line a row shows; none for a date line.
    std::optional<std::size_t> lineAt(int row) const;
    // Writes the tape; false, and why in the system's words, when it could not.
    bool saveTo(const std::wstring& path, std::wstring* why = nullptr);
    bool takeKeyboardMessage(const MSG& message);

private:
    template <class Owner> friend LRESULT CALLBACK windowProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void create(HWND owner);
    void layout();
    void add(std::size_t index);
    void scrollToEnd();
    std::wstring dateText(const TapeTime& time) const;
    std::vector<std::size_t> selectedLines() const;
    void showTip();
    void showMenu(LPARAM at);
    void saveAs();
    std::wstring saveFolder() const; // the last folder saved to, else the documents
    std::wstring proposedName(std::string_view extension) const;
    void print();
    void printTo(HDC dc);
    std::string words(Warning warning) const;
    WarningWords warningWords() const {
        return [this](Warning warning) { return words(warning); };
    }

    HINSTANCE instance_;
    CalculatorCore& core_;
    Hooks hooks_;
    HWND window_ = nullptr;
    HWND list_ = nullptr;
    HWND tip_ = nullptr;
    int tipRow_ = -1;
    std::wstring tipText_;
    std::size_t shownLines_ = 0; // line rows, date rows left out
    HFONT font_ = nullptr, bold_ = nullptr;
    UINT dpi_ = 96;
};
