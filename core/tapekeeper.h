// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keptnotice.h"
#include "tapestore.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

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
    std::vector<KeptTapeEvent> finishLoad(Tape& tape);
    // Both at once, for a front end that need not paint meanwhile.
    std::vector<KeptTapeEvent> load(Tape& tape);

    // Keeps a new line; an event when keeping failed or works again (each told once).
    std::optional<KeptTapeEvent> keep(const TapeLine& line);
    // Empties the tape; undoClear brings the lines back until the keeper ends.
    std::optional<KeptTapeEvent> clear(Tape& tape);
    // Takes the lines at these indexes off the tape and out of the file, undone as a clear is.
    std::optional<KeptTapeEvent> remove(Tape& tape, std::vector<std::size_t> indexes);
    // Takes back the last clear or removal.
    bool canUndoClear() const { return !cleared_.empty(); }
    std::optional<KeptTapeEvent> undoClear(Tape& tape);

    // The one setting every window shares, looked at anew each time; and as the last line kept
    // found it, at no cost.
    bool keeping() const;
    // Tries again to write what waits; how many lines still wait (none written yet).
    std::optional<KeptTapeEvent> retry() { return write(std::nullopt); }
    std::size_t waiting() const { return failing_ ? waiting_.size() : 0; }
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
        std::deque<TapeLine> lines;  // a clear's
        std::int64_t firstPlace = 0; // a clear's: the place of its first line
        std::vector<std::pair<std::int64_t, TapeLine>> removed; // a removal's, with their places
    };
    std::vector<Cleared> cleared_;
};
