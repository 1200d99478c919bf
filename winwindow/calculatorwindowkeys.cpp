// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window's keyboard and clipboard: keys typed, copy and paste, and the word a
// refused key or paste gets under the readout.
#include "calculatorwindow.h"

#include "controlids.h"
#include "windowcommands.h"
#include "windowsupport.h"
#include "winregion.h"

#include <commctrl.h>

namespace {

constexpr UINT PressedLookMs = 100; // how long a typed key shows pressed

// The keys that type no character.
NamedKey namedKey(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_RETURN:
        return NamedKey::Enter;
    case VK_ESCAPE:
        return NamedKey::Escape;
    case VK_DELETE:
        return NamedKey::Delete;
    case VK_BACK:
        return NamedKey::Backspace;
    default:
        return NamedKey::None;
    }
}

} // namespace

void CalculatorWindow::pressTyped(const KeyInfo& key) {
    const HWND button = keyButton(key);
    const auto id = static_cast<UINT_PTR>(GetDlgCtrlID(button));
    // The click runs at once, so fast typing never loses a key; the pressed look follows it.
    SendMessageW(button, BM_SETSTATE, TRUE, 0);
    click(static_cast<std::size_t>(id) - FirstControlId);
    SetTimer(window_, id, PressedLookMs, nullptr);
}

void CalculatorWindow::refuse(Refusal refusal) {
    std::wstring why;
    switch (refusal) {
    case Refusal::NoMoreDigits:
        why = word(Word::NoMoreDigits);
        break;
    case Refusal::NoNumber:
        why = word(Word::NoNumberPasted);
        if (const std::size_t at = why.find(L"%1"); at != std::wstring::npos)
            why.replace(at, 2, fromUtf8(core_.pasteExample()));
        break;
    case Refusal::TooManyDigits:
        why = word(Word::TooManyDigitsPasted);
        break;
    case Refusal::None:
        return;
    }
    MessageBeep(MB_ICONWARNING);
    // A word under the readout for those who hear no bell; its window text says it too.
    refusalText_ = why;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = window_;
    tool.uId = 1;
    tool.lpszText = refusalText_.data();
    if (!refusalTip_) {
        refusalTip_ =
            CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
        SendMessageW(refusalTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(refusalTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SetWindowTextW(refusalTip_, refusalText_.c_str());
    RECT readout{};
    GetWindowRect(control("Readout"), &readout);
    SendMessageW(refusalTip_, TTM_TRACKPOSITION, 0, MAKELPARAM(readout.left, readout.bottom));
    SendMessageW(refusalTip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetTimer(window_, RefusalTimer, RefusalShownMs, nullptr);
}

void CalculatorWindow::copyText(HWND source) {
    setClipboardText(window_, textOf(source));
}

void CalculatorWindow::paste() {
    StepResult result;
    result.refusal = Refusal::NoNumber;
    if (openClipboard(window_)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
                // UTF-16 as the core reads it; ended by its NUL or by the block's end.
                const std::size_t most = GlobalSize(data) / sizeof(char16_t);
                std::size_t length = 0;
                while (length < most && units[length])
                    ++length;
                result = core_.paste(std::u16string_view(units, length));
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    showStep(result);
}

bool CalculatorWindow::takeKeyboardMessage(const MSG& message) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (message.message == WM_KEYDOWN && control && message.wParam == 'T' &&
        (root == window_ || (tape_.handle() && root == tape_.handle()))) {
        toggleTape();
        return true;
    }
    if (tape_.takeKeyboardMessage(message))
        return true;
    if (message.hwnd != window_ && root != window_)
        return false;
    // Named keys and Control's letters come as key downs, the rest as characters.
    KeyboardCommand command;
    if (message.message == WM_KEYDOWN) {
        const bool letter = message.wParam >= 'A' && message.wParam <= 'Z';
        command = keyboardCommand(namedKey(message.wParam),
                                  control && letter ? static_cast<char32_t>(message.wParam) : 0,
                                  control, message.hwnd == this->control("Picture1"));
    } else if (message.message == WM_CHAR && !control) {
        command =
            keyboardCommand(NamedKey::None, static_cast<char32_t>(message.wParam), false, false);
    }
    switch (command.action) {
    case KeyboardAction::None:
        return false;
    case KeyboardAction::Press:
        pressTyped(*command.key);
        break;
    case KeyboardAction::Backspace:
        showStep(core_.backspace());
        break;
    case KeyboardAction::Copy:
        SendMessageW(window_, WM_COPY, 0, 0);
        break;
    case KeyboardAction::Paste:
        SendMessageW(window_, WM_PASTE, 0, 0);
        break;
    case KeyboardAction::ToggleTape:
        toggleTape();
        break;
    case KeyboardAction::OpenPicture:
        openPicture();
        break;
    }
    return true;
}
