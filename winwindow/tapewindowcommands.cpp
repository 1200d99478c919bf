// SPDX-License-Identifier: GPL-3.0-or-later
// What the tape window's user does to its lines: copy, delete, reuse, its menu and its keys.
#include "tapewindow.h"

#include "windowsupport.h"
#include "winregion.h"

#include <vector>

void TapeWindow::copySelection(bool asLines) {
    const std::vector<std::size_t> lines = selectedLines();
    if (lines.empty())
        return;
    // Lines end in CR LF for the Windows clipboard; asLines chooses the lines' text over their
    // amounts.
    setClipboardText(window_, fromUtf8(asLines ? core_.tapeCopyLines(lines, warningWords(), "\r\n")
                                               : core_.tapeCopy(lines, warningWords(), "\r\n")));
}

void TapeWindow::deleteSelection() {
    const std::vector<std::size_t> lines = selectedLines();
    if (lines.empty())
        return;
    // The list is rebuilt after removal because row positions and date rows change with the lines.
    const StepResult result = core_.removeTapeLines(lines);
    showAll();
    if (hooks_.stepped)
        hooks_.stepped(result);
}

void TapeWindow::reuse(int row) {
    // Date rows and rows past the tape do nothing.
    const auto line = lineAt(row);
    if (!line)
        return;
    const StepResult result = core_.reuseTapeLine(*line);
    if (hooks_.stepped)
        hooks_.stepped(result);
    // Only when the core took the amount is the owner, the calculator, activated, so typing goes
    // on there.
    if (result.taken()) // the keys go on where the amount went
        SetActiveWindow(GetWindow(window_, GW_OWNER));
}

// The list's menu, as on Linux: what the buttons do, Copy and Undo clear, and the setting.
void TapeWindow::showMenu(LPARAM at) {
    // The short casts keep negative screen coordinates, as on a monitor left of or above the main
    // one.
    POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    // lParam -1 means the menu was asked for from the keyboard, with no mouse position.
    if (at == -1) { // from the keyboard: at the list's middle
        RECT box{};
        GetWindowRect(list_, &box);
        point = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    // Copy, Copy lines and Delete are greyed when no row is selected.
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
    // Without TPM_RETURNCMD the chosen item comes as WM_COMMAND to handle, where currency items
    // fall to the default case.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, window_, nullptr);
    DestroyMenu(menu);
}

bool TapeWindow::takeKeyboardMessage(const MSG& message) {
    // Only keys for the tape window or its controls are taken; true means the key was handled and
    // the caller should not dispatch it.
    if (!window_ || (message.hwnd != window_ && GetAncestor(message.hwnd, GA_ROOT) != window_))
        return false;
    if (message.message != WM_KEYDOWN)
        return false;
    // GetKeyState is negative while the key is down.
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (control && message.wParam == 'C') {
        copySelection(GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    // Delete is taken only in the list, so it does nothing while a button has focus.
    if (!control && message.wParam == VK_DELETE && message.hwnd == list_) {
        deleteSelection();
        return true;
    }
    if (control && message.wParam == 'Z') {
        // Posted, so undo runs through handle's TapeUndoClearId case, the same as from the menu.
        PostMessageW(window_, WM_COMMAND, TapeUndoClearId, 0);
        return true;
    }
    // Enter in the list reuses the caret row, as a double click does.
    if (message.wParam == VK_RETURN && message.hwnd == list_) {
        reuse(static_cast<int>(SendMessageW(list_, LB_GETCARETINDEX, 0, 0)));
        return true;
    }
    return false;
}
