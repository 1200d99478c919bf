// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculatorcore.h"
#include "words.h"

#include <windows.h>

#include <functional>
#include <string>

inline constexpr wchar_t TapeClassName[] = L"TarvenzoTape";
inline constexpr int TapeListId = 10;
enum TapeButton : int {
    TapeClearId = 11,
    TapeSaveId,
    TapePrintId,
    TapeUndoClearId,
    TapeCopyId,
    TapeKeepId
};

// The tape beside the Windows calculator: a list of its lines in the region's style (results in
// bold), the newest in view, that screen readers read item by item; lines can be selected and
// copied (Ctrl+C), a double click or Enter enters a line's amount as the number being keyed in,
// and Clear (Ctrl+Z takes it back), Save as… (CSV or text) and Print… work on the whole tape.
class TapeWindow {
public:
    struct Hooks {
        std::function<std::wstring(Word)> word;
        // A reuse, a clear or its undo (Ctrl+Z) ran: what the calculator shows of it.
        std::function<void(const StepResult&)> stepped;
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
    void copySelection();
    void reuse(int row);
    bool saveTo(const std::wstring& path);
    bool takeKeyboardMessage(const MSG& message);

private:
    template <class Owner> friend LRESULT CALLBACK windowProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void create(HWND owner);
    void layout();
    void add(std::size_t index);
    void showMenu(LPARAM at);
    void saveAs();
    void print();
    std::string words(Warning warning) const;
    WarningWords warningWords() const {
        return [this](Warning warning) { return words(warning); };
    }

    HINSTANCE instance_;
    CalculatorCore& core_;
    Hooks hooks_;
    HWND window_ = nullptr;
    HWND list_ = nullptr;
    HFONT font_ = nullptr, bold_ = nullptr;
    UINT dpi_ = 96;
};
