// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "displays.h"
#include "keytable.h"
#include "numbertext.h"
#include "tapetime.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The tape: every completed step on record, as an adding machine prints it. A line keeps exact
// values, so that it can be shown in any region and exported with every digit.
enum class TapeKind {
    Operand,    // a number with the operator key that closed it: "12 +"
    Result,     // the result of "=": "= 15"
    Conversion, // an amount converted: "L. 1,000 → € 0.52"
    Clear,      // "C"
    ClearEntry, // "CE"
    Warning,    // "Can't divide by zero"
};

struct TapeLine {
    TapeKind kind = TapeKind::Clear;
    Operation operation = Operation::None; // Operand lines: the key that closed the number
    ExactNumber amount = 0;                // Operand, Result, and a conversion's amount
    ExactNumber converted = 0;             // a conversion's converted amount
    Currency target = Currency::None;      // a conversion's: the currency converted to
    Currency source = Currency::None;      // and from; one of them is the euro, or both are not
    Warning warning = Warning::DivideByZero;
    // An operand keyed or pasted: the decimals it was keyed with ("1.50" has 2), so that it shows
    // as keyed, every digit. None for a number that was a result.
    std::optional<int> keyedDecimals = std::nullopt;
    std::optional<TapeTime> made = std::nullopt; // none for lines kept before lines kept their time
    std::uint64_t session = 0; // the calculator's run that made it; 0 when not known

    friend bool operator==(const TapeLine&, const TapeLine&) = default;
};

// The most lines kept; older ones go first.
inline constexpr std::size_t MostTapeLines = 10'000;

// Each line has a place that stays its own while lines are added and the oldest dropped, so that
// removed lines can go back where they were: its index plus first().
class Tape {
public:
    void add(TapeLine line);
    void clear() {
        first_ += static_cast<std::int64_t>(lines_.size());
        lines_.clear();
    }
    // Puts lines kept before (read back from a file) before the tape's own.
    void restoreBefore(std::vector<TapeLine> lines);
    // Puts cleared lines back before the tape's own, the first of them at the place it had.
    void restoreBefore(std::vector<TapeLine> lines, std::int64_t firstPlace);
    // Takes out the lines at these indexes (ascending); each with its place.
    std::vector<std::pair<std::int64_t, TapeLine>> remove(const std::vector<std::size_t>& indexes);
    // Puts removed lines back at their places.
    void putBack(std::vector<std::pair<std::int64_t, TapeLine>> lines);
    const std::deque<TapeLine>& lines() const { return lines_; }
    std::int64_t first() const { return first_; }

private:
    std::deque<TapeLine> lines_;
    std::int64_t first_ = 0; // the place of lines_[0]
};

// Whether a date line goes before the line at `index`, as the panel and the printout show them:
// before the first line, and before each whose local day is not that of the line before, or that
// another run of the calculator made. Lines with no time get none.
bool dateLineBefore(const std::deque<TapeLine>& lines, std::size_t index);

// What a line shows, in the region's style; warnings in the front end's words.
std::string tapeText(const TapeLine& line, const NumberText& region, const WarningWords& words);
// The amount a line offers for reuse (an operand, a result, a conversion's converted amount) as
// the calculator's paste accepts it; empty for clears and warnings.
std::string tapeAmount(const TapeLine& line, const NumberText& region);
// The euro amount a conversion between two replaced currencies goes through, exactly.
ExactNumber viaEuro(const TapeLine& line);
// A line's operator or mark as text: "+", "=", "%", "C"…
std::string_view tapeMark(const TapeLine& line);
// An operand's or result's amount as the tape shows it: a keyed number as keyed (grouped, every
// digit), a result as the readout shows it.
std::string tapeNumber(const TapeLine& line, const NumberText& region);

// Where date lines go among the lines: the indexes of the lines they stand before.
std::vector<std::size_t> dateLinePlaces(const std::deque<TapeLine>& lines);
