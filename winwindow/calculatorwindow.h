// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculatorcore.h"
#include "controltable.h"
#include "tapewindow.h"
#include "words.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

// The calculator's only window on Windows, native Win32, laid out from the control table: the
// yellow readout, the cyan conversion line, the keypad, the conversion keys and the home-page
// picture. Each click runs one key of the core and shows the core's two texts; typing presses
// the matching key. Per-monitor DPI aware: the layout and the fonts follow the window's DPI.
class CalculatorWindow {
public:
    // homePage: the address the picture opens; empty, it opens the About box.
    CalculatorWindow(HINSTANCE instance, Region region, std::wstring homePage);
    CalculatorWindow(const CalculatorWindow&) = delete;
    CalculatorWindow& operator=(const CalculatorWindow&) = delete;
    ~CalculatorWindow();

    bool create(int show);
    HWND handle() const { return window_; }
    // The currency the second key converts to for this run (a command line's choice); else the
    // one remembered, or chosen in a display's menu and remembered.
    void setCurrency(Currency currency);
    // The keyboard, taken before dialog navigation sees it; true when the message was used.
    bool takeKeyboardMessage(const MSG& message);

private:
    template <class Owner> friend LRESULT CALLBACK windowProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void buildControls();
    void addAmountTips();
    void layout(UINT dpi);
    void refresh();
    void click(std::size_t row);
    void pressTyped(const KeyInfo& key);
    // Shows what a step did, once it is over: the displays, a refusal, new tape lines, notices
    // of the kept tape, and last a warning box.
    void showStep(const StepResult& result);
    void showWarning(Warning warning);
    void openPicture();
    void refuse(Refusal refusal);
    void copyText(HWND control);
    void paste();
    void showMenu(HWND control, LPARAM at);
    HMENU currencyMenu(UINT firstCommand, UINT chosenMark) const;
    void showCurrency();
    Language language() const;
    void drawItem(const DRAWITEMSTRUCT& item);
    std::wstring word(Word id) const;
    HWND control(std::string_view name) const;
    HWND keyButton(const KeyInfo& key) const;
    void command(UINT id);
    void toggleTape();
    void loadTape();
    void tell(std::vector<KeptTapeEvent> events);
    void showNotices();

    HINSTANCE instance_;
    CalculatorCore core_;
    HWND window_ = nullptr;
    std::array<HWND, ControlTable.size()> controls_{}; // in control-table order
    HWND refusalTip_ = nullptr;
    HWND amountTip_ = nullptr; // the displays' whole amounts, on hover
    std::array<std::wstring, 2> amountTips_;
    std::wstring refusalText_;
    HFONT keyFont_ = nullptr;
    HFONT captionFont_ = nullptr; // the second key's, fitted to its caption
    LOGFONTW face_{};
    HICON picture_ = nullptr;
    UINT dpi_ = 96;
    HWND lastFocus_ = nullptr;
    HWND menuSource_ = nullptr; // the display whose menu is open
    std::wstring homePage_;
    TapeWindow tape_;
    std::vector<KeptTapeEvent> notices_; // to be told once the key that made them is done
};
