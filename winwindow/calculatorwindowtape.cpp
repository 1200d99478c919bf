// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window's tape: opening it beside the window, the kept lines read, and what the
// user is told of the kept tape.
#include "calculatorwindow.h"

#include "windowcommands.h"
#include "windowsupport.h"
#include "winregion.h"

void CalculatorWindow::toggleTape() {
    tape_.toggle(window_, dpi_);
}

void CalculatorWindow::loadTape() {
    tell(core_.finishTapeLoad());
    tape_.showAll();
}

// Told after the key or command that caused it has finished, once each, in a box.
void CalculatorWindow::tell(std::vector<KeptTapeEvent> events) {
    for (KeptTapeEvent& event : events)
        notices_.push_back(std::move(event));
    if (!events.empty())
        PostMessageW(window_, NoticeMessage, 0, 0);
}

void CalculatorWindow::showNotices() {
    while (!notices_.empty()) {
        const KeptTapeEvent event = std::move(notices_.front());
        notices_.erase(notices_.begin());
        static constexpr std::pair<KeptTapeNotice, Word> Words[] = {
            {KeptTapeNotice::LinesSetAside, Word::LinesSetAside},
            {KeptTapeNotice::FileSetAside, Word::SetAside},
            {KeptTapeNotice::NewerFileSetAside, Word::NewerSetAside},
            {KeptTapeNotice::SetAsideFailed, Word::SetAsideFailed},
            {KeptTapeNotice::Unreadable, Word::Unreadable},
            {KeptTapeNotice::NotAFile, Word::NotAFile},
            {KeptTapeNotice::NoFolder, Word::NoFolder},
            {KeptTapeNotice::WriteFailed, Word::WriteFailed},
            {KeptTapeNotice::WritingAgain, Word::WritingAgain},
        };
        std::wstring text;
        for (const auto& [notice, id] : Words)
            if (notice == event.notice)
                text = word(id);
        const std::wstring second = event.notice == KeptTapeNotice::LinesSetAside
                                        ? std::to_wstring(event.lines)
                                        : fromUtf8(event.reason);
        for (const auto& [mark, value] : {std::pair{L"%1", event.path.wstring()}, {L"%2", second}})
            if (const std::size_t at = text.find(mark); at != std::wstring::npos)
                text.replace(at, 2, value);
        MessageBoxW(window_, text.c_str(), L"Tarvenzo", MB_OK | MB_ICONINFORMATION);
    }
}
