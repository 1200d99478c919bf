// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape.h"

#include "keypad.h"

void Tape::add(TapeLine line) {
    if (lines_.size() == MostTapeLines)
        lines_.pop_front();
    lines_.push_back(std::move(line));
}

void Tape::restoreBefore(std::vector<TapeLine> lines) {
    Tape restored;
    for (TapeLine& line : lines)
        restored.add(std::move(line));
    for (TapeLine& line : lines_)
        restored.add(std::move(line));
    lines_ = std::move(restored.lines_);
}

ExactNumber viaEuro(const TapeLine& line) {
    return line.source == Currency::EUR ? line.amount : line.amount / rateOf(line.source);
}

std::string_view tapeMark(const TapeLine& line) {
    switch (line.kind) {
    case TapeKind::Operand:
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
        return region.FormatNumber(line.converted, amountPattern(line.target));
    default:
        return {};
    }
}

std::vector<std::size_t> dateLinePlaces(const std::deque<TapeLine>& lines) {
    std::vector<std::size_t> places;
    const TapeLine* before = nullptr;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const TapeLine& line = lines[at];
        if (line.made && (!before || !before->made || before->session != line.session ||
                          localDateOf(*before->made) != localDateOf(*line.made)))
            places.push_back(at);
        before = &line;
    }
    return places;
}
