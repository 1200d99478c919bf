// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window's menus: the displays' menu, the currency chosen and Convert to, and the
// picture's About box or home page.
#include "calculatorwindow.h"

#include "windowcommands.h"
#include "windowsupport.h"
#include "winregion.h"

#include "homepage.h"

#include <windowsx.h>

#include <algorithm>

// Can run before create(): the core then holds the currency, and layout() shows it once the window
// exists.
void CalculatorWindow::setCurrency(Currency currency) {
    core_.setCurrency(currency);
    // Without a window there is no key to caption yet.
    if (window_)
        showCurrency();
}

Language CalculatorWindow::language() const {
    // The language comes from the string resources' own code, so menus and captions follow the
    // resources' language, not the region.
    return languageOf(toUtf8(word(Word::LanguageCode)));
}

// The second key's caption follows the chosen currency, in a font small enough for the key.
void CalculatorWindow::showCurrency() {
    const HWND key = control("Command2");
    const std::wstring caption =
        fromUtf8(currencyKeyCaption(*currencyInfo(core_.currency()), language()));
    SetWindowTextW(key, caption.c_str());
    RECT box{};
    GetClientRect(key, &box);
    // The room is the key's client width less a margin scaled to the window's DPI.
    const int room = box.right - box.left - pixels(8 * TwipsPerPixel, dpi_);
    LOGFONTW face{};
    // Starts from the key font's description, so the fitted font keeps its face and bold weight
    // and only the height changes.
    GetObjectW(keyFont_, sizeof face, &face);
    const HDC dc = GetDC(key);
    HFONT fitted = nullptr;
    // Shrinks a quarter point per try from 9.75 points, which is 13 pixels at 96 DPI (975 × 96 /
    // 7200). It stops at the first size that fits, or at SmallestCaptionHundredths, keeping that
    // font even if the caption is still too wide.
    for (int hundredths = 975;; hundredths -= 25) {
        face.lfHeight = -MulDiv(hundredths, static_cast<int>(dpi_), 7200);
        fitted = CreateFontIndirectW(&face);
        const HGDIOBJ before = SelectObject(dc, fitted);
        SIZE size{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        // Deselected before any delete, so no font is deleted while the device context holds it.
        SelectObject(dc, before);
        if (size.cx <= room || hundredths <= SmallestCaptionHundredths)
            break;
        // Only fonts that failed are deleted; the one that breaks the loop survives as `fitted`.
        DeleteObject(fitted);
    }
    ReleaseDC(key, dc);
    // The key takes the new font before the old one is deleted, so it never holds a deleted font.
    SendMessageW(key, WM_SETFONT, reinterpret_cast<WPARAM>(fitted), TRUE);
    if (captionFont_)
        DeleteObject(captionFont_);
    captionFont_ = fitted;
    // The conversion line shows the chosen currency, so the displays are redrawn too.
    refresh();
}

// The 21 by name in the user's language, the chosen one marked: to choose one, or to convert the
// readout to one.
HMENU CalculatorWindow::currencyMenu(UINT firstCommand, UINT chosenMark) const {
    // Indices are sorted by name in the user's language, while each item's command stays
    // firstCommand plus its row in CurrencyTable. command() maps an id straight back to the row,
    // whatever the menu's order.
    std::vector<std::size_t> sorted;
    for (std::size_t row = 0; row < CurrencyTable.size(); ++row)
        sorted.push_back(row);
    const Language speaking = language();
    std::ranges::sort(sorted, [speaking](std::size_t a, std::size_t b) {
        return currencyName(CurrencyTable[a], speaking) < currencyName(CurrencyTable[b], speaking);
    });
    const HMENU menu = CreatePopupMenu();
    for (std::size_t row : sorted) {
        const std::wstring name = fromUtf8(currencyName(CurrencyTable[row], speaking));
        const bool chosen = CurrencyTable[row].currency == core_.currency();
        // The choose menu ticks the current currency, while the convert menu greys it out so the
        // readout is never converted to itself.
        AppendMenuW(menu, MF_STRING | (chosen ? chosenMark : 0),
                    firstCommand + static_cast<UINT>(row), name.c_str());
    }
    return menu;
}

void CalculatorWindow::showMenu(HWND source, LPARAM at) {
    const bool isReadout = source == control("Readout");
    if (!isReadout && source != control("Label1"))
        return;
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    // An lParam of -1 means WM_CONTEXTMENU came from the keyboard, with no mouse point.
    if (at == -1) { // from the keyboard: at the display's middle
        RECT box{};
        GetWindowRect(source, &box);
        point = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, CopyCommand, word(Word::Copy).c_str());
    const HMENU choose = currencyMenu(CurrencyCommand, MF_CHECKED);
    const HMENU convert = currencyMenu(ConvertCommand, MF_GRAYED);
    if (isReadout) {
        AppendMenuW(menu, MF_STRING, PasteCommand, word(Word::Paste).c_str());
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(convert),
                    word(Word::ConvertTo).c_str());
    } else {
        // The convert submenu is built either way, but only the readout gets it; otherwise it is
        // destroyed here, since no parent menu will destroy it.
        DestroyMenu(convert);
    }
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | (tape_.isOpen() ? MF_CHECKED : 0), TapeCommand,
                (word(Word::Tape) + L"\tCtrl+T").c_str());
    AppendMenuW(menu,
                MF_STRING | (core_.keeping() ? MF_CHECKED : 0) | (core_.canKeep() ? 0 : MF_GRAYED),
                KeepTapeCommand, word(Word::KeepTape).c_str());
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(choose), word(Word::Currency).c_str());
    // The chosen item comes back as a WM_COMMAND to the window and reaches command(), which copies
    // from the display remembered here.
    menuSource_ = source;
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, window_, nullptr);
    // Destroying the menu also destroys the submenus appended to it.
    DestroyMenu(menu);
}

void CalculatorWindow::command(UINT id) {
    switch (id) {
    case CopyCommand:
        // Falls back to the readout when no display's menu has been opened.
        copyText(menuSource_ ? menuSource_ : control("Readout"));
        break;
    case PasteCommand:
        paste();
        break;
    case TapeCommand:
        toggleTape();
        break;
    case KeepTapeCommand:
        core_.setKeeping(!core_.keeping()); // off deletes the file
        break;
    default:
        // Choose ids run from CurrencyCommand up to ConvertCommand, and convert ids follow. For
        // example, CurrencyCommand + 3 chooses CurrencyTable[3].
        if (id >= CurrencyCommand && id < ConvertCommand) {
            core_.chooseCurrency(CurrencyTable[id - CurrencyCommand].currency);
            showCurrency();
        } else if (id >= ConvertCommand && id < ConvertCommand + CurrencyTable.size()) {
            // Conversion goes through showStep, since it changes the readout and can bring a
            // refusal, tape lines or a warning.
            showStep(core_.convertTo(CurrencyTable[id - ConvertCommand].currency));
        }
        break;
    }
}

void CalculatorWindow::openPicture() {
    // Only the first "%1" and the first "%2" are replaced, each once.
    const auto filled = [](std::wstring text, std::wstring_view first, std::wstring_view second) {
        if (const std::size_t at = text.find(L"%1"); at != std::wstring::npos)
            text.replace(at, 2, first);
        if (const std::size_t at = text.find(L"%2"); at != std::wstring::npos)
            text.replace(at, 2, second);
        return text;
    };
    if (homePage_.empty()) { // no page to open: the About box, rather than a broken link
        const std::wstring about =
            filled(word(Word::AboutText), TARVENZO_VERSION_WIDE, fromUtf8(core_.rateText()));
        MessageBoxW(window_, about.c_str(), word(Word::About).c_str(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!openHomePage(window_, homePage_.c_str())) { // never a silent failure
        // The page's address fills %1, and %2 becomes empty.
        const std::wstring why = filled(word(Word::NoBrowser), homePage_, {});
        MessageBoxW(window_, why.c_str(), L"Tarvenzo", MB_OK | MB_ICONWARNING);
    }
}
