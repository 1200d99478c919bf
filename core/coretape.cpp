// SPDX-License-Identifier: GPL-3.0-or-later
// The core's tape: its lines as the windows show, copy, save and print them, reuse, removal,
// clearing and its undo, and keeping it across restarts.
#include "calculatorcore.h"

#include "corestate.h"
#include "currencysetting.h"
#include "paste.h"
#include "screenfit.h"
#include "tapeexport.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

// Settings key, kept in the kept-tape folder, under which rememberSaveFolder stores the last save
// folder and lastSaveFolder reads it back.
constexpr std::string_view SaveFolderSetting = "save-folder";

// A run's own number, never 0 (which stands for not known).
std::uint64_t newSession() {
    // Two 32-bit draws fill the high and low halves, and the final "| 1" sets the low bit, so the
    // result is odd and can never be the 0 that means not known.
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32 | device()) | 1;
}

// Decodes UTF-8 by its lead byte and writes UTF-16. For "€" (E2 82 AC) the length is 3, the mask
// 0xFF >> 4 keeps 0x2, and two continuation steps give 0x20AC.
std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? byte : byte & (0xFFu >> (length + 1));
        // The second bound stops a sequence that is cut short at the end of the text from reading
        // past it.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        i += length;
        // A code point above the 16-bit range becomes a surrogate pair: U+1F600 minus 0x10000 is
        // 0xF600, giving 0xD83D and 0xDE00.
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

} // namespace

// The tape sink reads state->clock on every line, so a clock set after recordTape still stamps the
// lines that follow.
void CalculatorCore::setClock(TapeClock clock) {
    state_->clock = std::move(clock);
}

// A session number is drawn once per core and reused on later calls. keepTapeIn must run before
// any line arrives, because the sink calls keeper-> on the optional without checking it.
void CalculatorCore::recordTape() {
    if (state_->session == 0)
        state_->session = newSession();
    // The sink captures the raw State pointer. This is sound because the keypad that holds the
    // sink lives inside that same State.
    state_->keypad.setTapeSink([state = state_.get()](TapeLine line) {
        line.made = state->clock();
        line.session = state->session;
        state->tape.add(std::move(line));
        // The keeper gets the copy now stored on the tape, because line has been moved from.
        auto event = state->keeper->keep(state->tape.lines().back());
        // Lines made outside a running step are still taped and kept; they are just not counted.
        if (!state->step)
            return;
        ++state->step->newLines;
        if (event)
            state->step->events.push_back(std::move(*event));
    });
}

std::size_t CalculatorCore::tapeSize() const {
    return state_->tape.lines().size();
}

// at() throws on a bad index, whereas the copy functions skip such indexes.
std::string CalculatorCore::tapeLineText(std::size_t index, const WarningWords& words) const {
    return tapeText(state_->tape.lines().at(index), state_->keypad.numberText(), words);
}

bool CalculatorCore::tapeLineIsResult(std::size_t index) const {
    return state_->tape.lines().at(index).kind == TapeKind::Result;
}

// Copies the bare amount of each line and falls back to the full text for lines with no amount.
// Out-of-range indexes are skipped, and lineEnd goes only between pieces.
std::string CalculatorCore::tapeCopy(const std::vector<std::size_t>& indexes,
                                     const WarningWords& words, std::string_view lineEnd) const {
    std::string copied;
    for (std::size_t index : indexes) {
        if (index >= tapeSize())
            continue;
        std::string text = tapeAmount(state_->tape.lines()[index], state_->keypad.numberText());
        if (text.empty())
            text = tapeLineText(index, words);
        copied.append(copied.empty() ? "" : lineEnd).append(text);
    }
    return copied;
}

// Like tapeCopy, but it always copies the full line text.
std::string CalculatorCore::tapeCopyLines(const std::vector<std::size_t>& indexes,
                                          const WarningWords& words,
                                          std::string_view lineEnd) const {
    std::string copied;
    for (std::size_t at = 0; at < indexes.size(); ++at)
        if (indexes[at] < tapeSize())
            copied.append(copied.empty() ? "" : lineEnd).append(tapeLineText(indexes[at], words));
    return copied;
}

// Returns the whole line if it fits. A conversion line is split at its last arrow into head (mark
// and amount) and end (arrow, converted amount, rate). The head's middle is cut first. If even the
// bare mark and ellipsis leave no room, the converted amount is cut as well. Any other case cuts
// the whole text from its first character.
std::u16string
CalculatorCore::tapeLineFitted(std::size_t index, const WarningWords& words,
                               const std::function<bool(std::u16string_view)>& fits) const {
    const std::u16string text = toUtf16(tapeLineText(index, words));
    if (fits(text))
        return text;
    if (state_->tape.lines().at(index).kind == TapeKind::Conversion) {
        const std::size_t arrow = text.rfind(u" \u2192 ");
        const std::u16string_view end = std::u16string_view(text).substr(arrow);
        const std::u16string head = text.substr(0, arrow);
        // One past the first space, so the currency mark and its space stay before any cut.
        const std::size_t mark = head.find(u' ') + 1; // "L. " or "€ ", kept whole
        const auto withEnd = [&](std::u16string_view cut) {
            return fits(std::u16string(cut).append(end));
        };
        const std::u16string noHead = head.substr(0, mark) + u"\u2026";
        if (withEnd(noHead))
            return cutInTheMiddle(head, mark, withEnd).append(end);
        // No room for the converted amount whole: it loses its middle too, so that the line
        // still reads as a conversion, its arrow, mark and rate kept.
        const std::size_t open = end.rfind(u" (");
        const std::u16string_view converted = end.substr(0, open);
        const std::u16string_view rate = end.substr(open);
        // Searching from 3 skips the leading space, arrow and space. In " → L. 1.936" the next
        // space is at 5, so convertedMark is 6 and "L. " is kept.
        const std::size_t convertedMark = converted.find(u' ', 3) + 1; // " → L. "
        const auto withRate = [&](std::u16string_view cut) {
            return fits(std::u16string(noHead).append(cut).append(rate));
        };
        if (withRate(std::u16string(converted.substr(0, convertedMark)) + u"\u2026"))
            return std::u16string(noHead)
                .append(cutInTheMiddle(converted, convertedMark, withRate))
                .append(rate);
    }
    return cutInTheMiddle(text, 0, fits);
}

std::optional<TapeTime> CalculatorCore::tapeLineTime(std::size_t index) const {
    return state_->tape.lines().at(index).made;
}

bool CalculatorCore::tapeDateBefore(std::size_t index) const {
    return dateLineBefore(state_->tape.lines(), index);
}

// Returns an empty result when the line's amount was pasted into the keypad. An index beyond the
// tape, a line with no amount, or a failed paste all give the NoNumber refusal.
StepResult CalculatorCore::reuseTapeLine(std::size_t index) {
    if (index < tapeSize()) {
        const std::string amount =
            tapeAmount(state_->tape.lines()[index], state_->keypad.numberText());
        if (!amount.empty() && pasteNumber(state_->keypad, amount))
            return {};
    }
    StepResult result;
    result.refusal = Refusal::NoNumber; // a line with no amount: a clear, a warning
    return result;
}

std::vector<std::vector<CalculatorCore::PrintRow>>
CalculatorCore::tapePrintPages(std::size_t perPage) const {
    std::vector<std::vector<PrintRow>> pages(1);
    const auto add = [&](PrintRow row) {
        if (pages.back().size() == std::max<std::size_t>(perPage, 1))
            pages.emplace_back();
        pages.back().push_back(row);
    };
    for (std::size_t index = 0; index < tapeSize(); ++index) {
        if (tapeDateBefore(index))
            add({true, index});
        add({false, index});
    }
    return pages;
}

// CSV takes its words from the language, and plain text takes the words passed in.
std::string CalculatorCore::tapeFile(TapeFileKind kind, Language language,
                                     const WarningWords& words) const {
    const auto& lines = state_->tape.lines();
    const NumberText& region = state_->keypad.numberText();
    return kind == TapeFileKind::Csv ? tapeCsv(lines, region, tapeWords(language))
                                     : tapePlainText(lines, region, words);
}

// This run's last choice comes first; after that, the stored setting, but only when a kept folder
// exists.
std::optional<std::string> CalculatorCore::lastSaveFolder() const {
    if (state_->saveFolder)
        return state_->saveFolder;
    return state_->keptFolder ? loadSetting(*state_->keptFolder, SaveFolderSetting) : std::nullopt;
}

// The folder is remembered in memory even when there is no kept folder to store it in.
void CalculatorCore::rememberSaveFolder(std::string_view folder) {
    state_->saveFolder = std::string(folder);
    if (state_->keptFolder) // a folder that cannot be remembered is still this run's
        saveSetting(*state_->keptFolder, SaveFolderSetting, folder);
}

std::string CalculatorCore::regionName() const {
    return state_->keypad.numberText().localeName();
}

// Replaces the keeper with a new one for this folder, or with none for nullopt. Every other keeper
// call below requires this to have run first.
void CalculatorCore::keepTapeIn(std::optional<std::filesystem::path> folder) {
    state_->keptFolder = folder;
    state_->keeper.emplace(std::move(folder));
}

// The load is split into two calls: ready is handed to the keeper, and finishTapeLoad then puts
// what was loaded into the tape.
void CalculatorCore::startTapeLoad(std::function<void()> ready) {
    state_->keeper->startLoad(std::move(ready));
}

std::vector<KeptTapeEvent> CalculatorCore::finishTapeLoad() {
    return state_->keeper->finishLoad(state_->tape);
}

std::vector<KeptTapeEvent> CalculatorCore::loadTape() {
    return state_->keeper->load(state_->tape);
}

// Each of these wraps the keeper's optional event in a StepResult; an empty result means no event.
StepResult CalculatorCore::clearTape() {
    StepResult result;
    if (auto event = state_->keeper->clear(state_->tape))
        result.events.push_back(std::move(*event));
    return result;
}

StepResult CalculatorCore::removeTapeLines(const std::vector<std::size_t>& indexes) {
    StepResult result;
    if (auto event = state_->keeper->remove(state_->tape, indexes))
        result.events.push_back(std::move(*event));
    return result;
}

StepResult CalculatorCore::undoClearTape() {
    StepResult result;
    if (auto event = state_->keeper->undoClear(state_->tape))
        result.events.push_back(std::move(*event));
    return result;
}

bool CalculatorCore::canUndoClear() const {
    return state_->keeper->canUndoClear();
}

bool CalculatorCore::keeping() const {
    return state_->keeper->keeping();
}

bool CalculatorCore::keepingSeen() const {
    return state_->keeper->keepingSeen();
}

// Asks the keeper to retry and returns zero or one event.
std::vector<KeptTapeEvent> CalculatorCore::flushTape() {
    std::vector<KeptTapeEvent> events;
    if (auto event = state_->keeper->retry())
        events.push_back(std::move(*event));
    return events;
}

std::size_t CalculatorCore::tapeLinesNotKept() const {
    return state_->keeper->waiting();
}

bool CalculatorCore::canKeep() const {
    return state_->keeper->hasFolder();
}

void CalculatorCore::setKeeping(bool keep) {
    state_->keeper->setKeeping(keep, state_->tape);
}

// The extension is tested on the name after the last slash or backslash, with only A–Z folded, so
// "Tape.CSV" stays as it is and saves as CSV. A name that is only ".csv" is not longer than the
// extension, so it gets the chosen extension appended. A recognised extension overrides the chosen
// kind.
TapeSaveChoice tapeSaveChoice(std::u16string_view path, TapeFileKind chosen) {
    const std::size_t slash = path.find_last_of(u"/\\");
    const std::u16string_view name = slash == path.npos ? path : path.substr(slash + 1);
    const auto endsWith = [name](std::u16string_view extension) {
        return name.size() > extension.size() &&
               std::ranges::equal(
                   name.substr(name.size() - extension.size()), extension,
                   [](char16_t a, char16_t b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
    };
    if (endsWith(u".csv"))
        return {std::u16string(path), TapeFileKind::Csv};
    if (endsWith(u".txt"))
        return {std::u16string(path), TapeFileKind::Text};
    return {std::u16string(path) + (chosen == TapeFileKind::Csv ? u".csv" : u".txt"), chosen};
}

// Builds the stem, then a dash, a four-digit year, two-digit month and day, and a dot, then the
// extension. The date is the local date of now.
std::string datedTapeName(std::string_view stem, const TapeTime& now, std::string_view extension) {
    const LocalDate date = localDateOf(now);
    char day[16];
    std::snprintf(day, sizeof day, "-%04d-%02u-%02u.", date.year, date.month, date.day);
    return std::string(stem).append(day).append(extension);
}
