// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape.h"

#include "keypad.h"

#include <algorithm>

void Tape::add(TapeLine line) {
    // When the tape is full the oldest line goes and first_ moves on by one, so every line left
    // keeps its place (index plus first_), and a place recorded by remove stays good for putBack.
    if (lines_.size() == MostTapeLines) {
        lines_.pop_front();
        ++first_;
    }
    lines_.push_back(std::move(line));
}

void Tape::restoreBefore(std::vector<TapeLine> lines) {
    const auto before = static_cast<std::int64_t>(lines.size());
    // The lines take the places just before the tape's own: with first_ at 8 and three lines, they
    // become places 5, 6 and 7.
    restoreBefore(std::move(lines), first_ - before);
}

void Tape::restoreBefore(std::vector<TapeLine> lines, std::int64_t firstPlace) {
    // A fresh tape is filled through add, so where the two together pass MostTapeLines the oldest
    // restored lines are the ones dropped and first_ moves past firstPlace by as many; the tape's
    // own lines take the places after the restored ones.
    Tape restored;
    restored.first_ = firstPlace;
    for (TapeLine& line : lines)
        restored.add(std::move(line));
    for (TapeLine& line : lines_)
        restored.add(std::move(line));
    *this = std::move(restored);
}

std::vector<std::pair<std::int64_t, TapeLine>>
Tape::remove(const std::vector<std::size_t>& indexes) {
    std::vector<std::pair<std::int64_t, TapeLine>> removed;
    // Only an index inside the tape and above the last one taken counts: one out of range,
    // repeated or out of order is passed over. Each is kept with its place, first_ plus the index.
    for (std::size_t index : indexes)
        if (index < lines_.size() &&
            (removed.empty() || index > static_cast<std::size_t>(removed.back().first - first_)))
            removed.emplace_back(first_ + static_cast<std::int64_t>(index), lines_[index]);
    // From the last, so that the indexes before stay right.
    for (auto line = removed.rbegin(); line != removed.rend(); ++line)
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line->first - first_));
    // The lines after them move up; undone last first, they are where they were when these
    // come back.
    return removed;
}

void Tape::putBack(std::vector<std::pair<std::int64_t, TapeLine>> lines) {
    // Lines go back in the order given, ascending by place, so each insert finds the lines before
    // it already back: from A B C D, removing indexes 1 and 3 leaves A C; B goes in at 1 to make A
    // B C, then D at 3. A place that is now before the first line clamps to the front.
    for (auto& [place, line] : lines) {
        const std::int64_t index =
            std::clamp<std::int64_t>(place - first_, 0, static_cast<std::int64_t>(lines_.size()));
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
    }
    // Putting back can pass the limit; the oldest lines go and first_ moves, as in add.
    while (lines_.size() > MostTapeLines) {
        lines_.pop_front();
        ++first_;
    }
}

ExactNumber viaEuro(const TapeLine& line) {
    // A euro amount is its own euro value; any other is divided by its currency's rate.
    return line.source == Currency::EUR ? line.amount : line.amount / rateOf(line.source);
}

std::string_view tapeMark(const TapeLine& line) {
    switch (line.kind) {
    case TapeKind::Operand:
        // A percent operand is marked "%", which no operator key carries; any other operand takes
        // the caption of the operator key with its meaning, and one with None gets no mark.
        if (line.operation == Operation::Percent)
            return "%";
        for (int index = 0; index < OperatorKeys; ++index)
            if (operatorMeaning(index) == line.operation)
                return operatorCaption(index);
        return {};
    case TapeKind::Result:
        return "=";
    case TapeKind::Clear:
        return "C";
    case TapeKind::ClearEntry:
        return "CE";
    // Conversion and Warning lines have no mark; tapeText builds their whole text.
    case TapeKind::Conversion:
    case TapeKind::Warning:
        break;
    }
    return {};
}

namespace {

// A conversion's sides: each amount to its currency's unit, with its mark.
std::string sideText(Currency currency, const ExactNumber& value, const NumberText& region) {
    return std::string(currencyPrefix(currency)) +
           region.FormatNumber(value, amountPattern(currency));
}

} // namespace

std::string tapeNumber(const TapeLine& line, const NumberText& region) {
    // A result has no keyed decimals and shows as NumberToText writes it.
    if (!line.keyedDecimals)
        return region.NumberToText(line.amount);
    const int decimals = *line.keyedDecimals;
    // As the readout showed it when keyed: every digit, no group separators.
    return region.FormatNumber(line.amount, {false, false, 1, decimals > 0, decimals});
}

std::string tapeText(const TapeLine& line, const NumberText& region, const WarningWords& words) {
    switch (line.kind) {
    case TapeKind::Operand:
        return tapeNumber(line, region) + " " + std::string(tapeMark(line));
    case TapeKind::Result:
        return "= " + tapeNumber(line, region);
    case TapeKind::Conversion: {
        // The side that is not the euro, whose rate the direct conversion shows.
        const Currency national = line.target == Currency::EUR ? line.source : line.target;
        if (line.source != Currency::EUR && line.target != Currency::EUR)
            // Through the euro, whose exact amount shows to 15 digits, and both rates.
            return sideText(line.source, line.amount, region) + " \u2192 " +
                   std::string(currencyPrefix(Currency::EUR)) + region.NumberToText(viaEuro(line)) +
                   " \u2192 " + sideText(line.target, line.converted, region) + " (" +
                   rateText(line.source, region) + "; " + rateText(line.target, region) + ")";
        return sideText(line.source, line.amount, region) + " \u2192 " +
               sideText(line.target, line.converted, region) + " (" + rateText(national, region) +
               ")";
    }
    case TapeKind::Clear:
    case TapeKind::ClearEntry:
        return std::string(tapeMark(line));
    case TapeKind::Warning:
        // With no words given, a warning line shows empty.
        return words ? words(line.warning) : std::string();
    }
    return {};
}

std::string tapeAmount(const TapeLine& line, const NumberText& region) {
    switch (line.kind) {
    case TapeKind::Operand:
    case TapeKind::Result:
        return tapeNumber(line, region);
    case TapeKind::Conversion:
        // A conversion offers its converted amount in the target currency's pattern, with no
        // currency mark.
        return region.FormatNumber(line.converted, amountPattern(line.target));
    default:
        return {};
    }
}

bool dateLineBefore(const std::deque<TapeLine>& lines, std::size_t index) {
    // An index past the end or a line with no time never gets a date line; the first line, when it
    // has a time, always does.
    if (index >= lines.size() || !lines[index].made)
        return false;
    if (index == 0)
        return true;
    const TapeLine& before = lines[index - 1];
    const TapeLine& line = lines[index];
    // A line before with no time counts as another day, so the first timed line after untimed ones
    // gets its date.
    return !before.made || before.session != line.session ||
           localDateOf(*before.made) != localDateOf(*line.made);
}

std::vector<std::size_t> dateLinePlaces(const std::deque<TapeLine>& lines) {
    // Each index is tested only against the line before it, so the places come out ascending.
    std::vector<std::size_t> places;
    for (std::size_t at = 0; at < lines.size(); ++at)
        if (dateLineBefore(lines, at))
            places.push_back(at);
    return places;
}
