// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculatorcore.h"
#include "tapestore.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

// Where the user's tape is kept: $XDG_DATA_HOME/tarvenzo (an absolute one; else
// $HOME/.local/share/tarvenzo), or %LOCALAPPDATA%\Tarvenzo on Windows; none when the
// environment names no absolute folder.
std::optional<std::filesystem::path> keptTapeFolder();

// What a window (or the driver) does to keep its tape across restarts, the same everywhere: the
// kept lines are read on a thread of their own while the window starts (lines made meanwhile
// wait, in order), each new line is kept, lines that cannot be written wait in memory and are
// tried again at the next, and a clear can be undone until the keeper ends.
class TapeKeeper {
public:
    // No folder: nothing is kept, and loading says so.
    explicit TapeKeeper(std::optional<std::filesystem::path> folder);
    ~TapeKeeper();
    TapeKeeper(const TapeKeeper&) = delete;
    TapeKeeper& operator=(const TapeKeeper&) = delete;

    // Starts reading the kept tape; `ready` is called on the reading thread when it is done,
    // and the front end then calls finishLoad on its own.
    void startLoad(std::function<void()> ready);
    // Puts the kept lines before the core's own and writes what waited; what to tell the user.
    std::vector<KeptTapeEvent> finishLoad(CalculatorCore& core);
    // Both at once, for a front end that need not paint meanwhile.
    std::vector<KeptTapeEvent> load(CalculatorCore& core);

    // Keeps a new line; an event when keeping failed or works again (each told once).
    std::optional<KeptTapeEvent> keep(const TapeLine& line);
    // Empties the core's tape; undoClear brings the lines back until the keeper ends.
    std::optional<KeptTapeEvent> clear(CalculatorCore& core);
    bool canUndoClear() const { return !cleared_.empty(); }
    std::optional<KeptTapeEvent> undoClear(CalculatorCore& core);

    // The one setting every window shares, looked at anew each time; and as the last line kept
    // found it, at no cost.
    bool keeping() const;
    bool keepingSeen() const { return store_ && store_->usable() && store_->keepingSeen(); }
    // Turning keeping off deletes the file; turning it on keeps the tape as it is now.
    void setKeeping(bool keep, const Tape& tape);
    bool hasFolder() const { return store_.has_value(); }

private:
    std::optional<KeptTapeEvent> write(std::optional<TapeRecord> record);

    std::optional<TapeStore> store_;
    std::thread reader_;
    TapeStore::Loaded read_;
    bool loaded_ = false;
    bool failing_ = false;
    std::deque<TapeRecord> waiting_; // not written yet: before the load, or after a failure
    struct Cleared {
        std::string id;
        std::deque<TapeLine> lines;
    };
    std::vector<Cleared> cleared_;
};
