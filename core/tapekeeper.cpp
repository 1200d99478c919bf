// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapekeeper.h"

std::optional<std::filesystem::path> TapeKeeper::load(CalculatorCore& core) {
    if (loaded_)
        return std::nullopt;
    loaded_ = true;
    std::optional<std::filesystem::path> setAside;
    if (store_.keeping()) {
        TapeStore::Loaded loaded = store_.load();
        core.restoreTape(std::move(loaded.lines));
        setAside = std::move(loaded.setAside);
    }
    for (const TapeLine& line : unsaved_)
        keep(line);
    unsaved_.clear();
    return setAside;
}

void TapeKeeper::keep(const TapeLine& line) {
    if (!store_.keeping())
        return;
    if (!loaded_)
        unsaved_.push_back(line);
    else
        store_.append(line);
}

void TapeKeeper::setKeeping(bool keep, const Tape& tape) {
    if (keep == store_.keeping())
        return;
    store_.setKeeping(keep);
    if (keep)
        for (const TapeLine& line : tape.lines())
            store_.append(line);
}
