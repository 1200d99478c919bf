// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculatorcore.h"
#include "tapestore.h"

#include <filesystem>
#include <optional>
#include <vector>

// What a window does to keep its tape across restarts, the same on every platform: the kept
// lines are read once the window is up (lines made before that wait, in order), each new line
// is kept, and the user can clear the tape or turn keeping off.
class TapeKeeper {
public:
    explicit TapeKeeper(std::filesystem::path folder) : store_(std::move(folder)) {}

    // Puts the kept lines before the core's own; where a damaged file was set aside, if one was.
    std::optional<std::filesystem::path> load(CalculatorCore& core);
    void keep(const TapeLine& line);
    void clear() { store_.clear(); }
    bool keeping() const { return store_.keeping(); }
    // Turning keeping off deletes the file; turning it on keeps the tape as it is now.
    void setKeeping(bool keep, const Tape& tape);

private:
    TapeStore store_;
    bool loaded_ = false;
    std::vector<TapeLine> unsaved_; // lines made before the kept tape was read
};
