// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "displays.h"
#include "keptnotice.h"
#include "keytable.h"
#include "region.h"
#include "tapetime.h"
#include "tapewords.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CoreTestView;

// Why an input was not taken; nothing changed.
enum class Refusal {
    None,
    NoMoreDigits,  // a digit the number being keyed in cannot take
    NoNumber,      // a paste that holds no number in the region's style
    TooManyDigits, // a paste of a number longer than the calculator takes
};

// What a key, a paste, Backspace or a tape command did. The front end shows it once the step is
// over: nothing in the calculator calls a window in the middle of a key.
struct StepResult {
    Refusal refusal = Refusal::None;
    std::vector<Warning> warnings;     // to show, in order, after the displays are redrawn
    std::size_t newLines = 0;          // lines the step put on the tape, the newest last
    std::vector<KeptTapeEvent> events; // what to tell of the kept tape
    bool taken() const { return refusal == Refusal::None; }
};

// The two ways the tape is written for other programs.
enum class TapeFileKind { Csv, Text };

// The whole calculator without a window, started as the window starts it. Every front end (the
// windows, the driver, the fuzzers, the bench) drives it through this one object, and sees only
// texts and typed results: the numbers behind them stay inside.
class CalculatorCore {
public:
    explicit CalculatorCore(Region region);
    ~CalculatorCore();
    CalculatorCore(const CalculatorCore&) = delete;
    CalculatorCore& operator=(const CalculatorCore&) = delete;

    // Runs one key of the key table.
    StepResult press(const KeyInfo& key);
    StepResult backspace();
    // Enters a pasted number as the number being keyed in. A text far longer than any number
    // is refused before it is read.
    StepResult paste(std::string_view utf8);
    StepResult paste(std::u16string_view text);

    const std::string& readout() const;
    const ConversionLine& conversionLine() const;
    // The line as it is shown: the currency's mark, then the amount.
    std::string conversionText() const;
    // 1,234.56 in the region's style: the example a refused paste gives.
    std::string pasteExample() const;
    // The lira's rate, 1,936.27 in the region's style, and any replaced currency's, with its six
    // significant figures (340.750).
    std::string rateText() const { return rateText(Currency::ITL); }
    std::string rateText(Currency currency) const;

    // The currency "Euro" converts from and "Lire" to: the lira unless another is chosen.
    Currency currency() const;
    // Chooses it for this run only (a command line's choice).
    void setCurrency(Currency currency);
    // Chooses it and remembers it beside the kept tape, when there is a folder for it; false when
    // it could not be written (it is chosen all the same).
    bool chooseCurrency(Currency currency);
    // Takes the currency remembered beside the kept tape, if any; after keepTapeIn.
    void useRememberedCurrency();
    // Converts the readout, an amount of the chosen currency, to another replaced currency through
    // the euro ("Convert to"); nothing for the chosen currency itself or the euro.
    StepResult convertTo(Currency target);
    // Goes on in another region's style (the user changed the regional settings): the displays
    // show the same values in the new style, and the tape follows.
    void changeRegion(Region region);
    const Region& region() const;

    // The tape: off until asked for, so that a front end that shows none pays nothing.
    void recordTape();
    // Where new lines take their time from: the system's clock unless set.
    void setClock(TapeClock clock);
    std::size_t tapeSize() const;
    // A line as shown, in the region's style; whether it is a result (shown in bold).
    std::string tapeLineText(std::size_t index, const WarningWords& words) const;
    bool tapeLineIsResult(std::size_t index) const;
    // The lines to copy: each line's amount where it has one (what paste takes back), else its
    // text; one a line.
    std::string tapeCopy(const std::vector<std::size_t>& indexes, const WarningWords& words,
                         std::string_view lineEnd = "\n") const;
    // The lines as they show, one a line ("Copy lines").
    std::string tapeCopyLines(const std::vector<std::size_t>& indexes, const WarningWords& words,
                              std::string_view lineEnd = "\n") const;
    // A line as it fits where `fits` says, its middle cut: a conversion keeps its converted
    // amount and the rate whole, cutting the amount it converted.
    std::u16string tapeLineFitted(std::size_t index, const WarningWords& words,
                                  const std::function<bool(std::u16string_view)>& fits) const;
    // When a line was made (none for lines kept before lines kept their time), and whether a date
    // line stands before it: where the day changes and where another run's lines begin. A date
    // line is no tape line: it is not copied, reused, removed or counted.
    std::optional<TapeTime> tapeLineTime(std::size_t index) const;
    bool tapeDateBefore(std::size_t index) const;
    // Enters a line's amount as the number being keyed in; refused for a line with none.
    StepResult reuseTapeLine(std::size_t index);
    // The tape as a file: CSV in a language's words, or plain text with the window's warnings.
    // The printout's pages of `perPage` rows (one page at least): a date row before each line
    // that has one, then each line.
    struct PrintRow {
        bool date;
        std::size_t index;
    };
    std::vector<std::vector<PrintRow>> tapePrintPages(std::size_t perPage) const;
    std::string tapeFile(TapeFileKind kind, Language language, const WarningWords& words) const;
    // The folder the tape was last saved in (UTF-8), remembered beside the kept tape so that the
    // next Save as… starts there; none before the first save.
    std::optional<std::string> lastSaveFolder() const;
    void rememberSaveFolder(std::string_view folder);
    // The region's name, "it_IT": a front end with no words of its own speaks its language.
    std::string regionName() const;

    // Keeps the tape across restarts in this folder (none: nothing is kept, and loading says
    // so). Without it a clear can still be undone.
    void keepTapeIn(std::optional<std::filesystem::path> folder);
    // Reads the kept tape on a thread of its own; `ready` is called on that thread, and the
    // front end then calls finishTapeLoad on its own.
    void startTapeLoad(std::function<void()> ready);
    std::vector<KeptTapeEvent> finishTapeLoad();
    std::vector<KeptTapeEvent> loadTape(); // both at once
    StepResult clearTape();
    // Takes lines off the tape, and out of the kept file; undone as a clear is.
    StepResult removeTapeLines(const std::vector<std::size_t>& indexes);
    // Takes back the last clear or removal, until the calculator closes.
    StepResult undoClearTape();
    bool canUndoClear() const;
    // The setting every window shares: looked at anew, or as the last line kept found it.
    bool keeping() const;
    bool keepingSeen() const;
    bool canKeep() const; // there is a folder to keep it in
    // Writes what waits to be kept (a program about to end), and how many lines still could not
    // be written.
    std::vector<KeptTapeEvent> flushTape();
    std::size_t tapeLinesNotKept() const;
    void setKeeping(bool keep);

    struct State;

private:
    friend CoreTestView;
    std::unique_ptr<State> state_;
};

// The name a tape is saved under, and what is written there: a name that ends in .csv or .txt
// (any case) says it; else the type chosen in the dialog adds its extension.
struct TapeSaveChoice {
    std::u16string path;
    TapeFileKind kind;
};
TapeSaveChoice tapeSaveChoice(std::u16string_view path, TapeFileKind chosen);

// A name for the tape's file: the word for a tape in the user's language and the local date,
// "tape-2026-12-13.csv".
std::string datedTapeName(std::string_view stem, const TapeTime& now, std::string_view extension);
