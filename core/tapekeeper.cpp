// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapekeeper.h"

#include <cstdlib>
#include <random>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

std::optional<fs::path> keptTapeFolder() {
#ifdef _WIN32
    if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local && fs::path(local).is_absolute())
        return fs::path(local) / L"Tarvenzo";
#else
    // The XDG rules: a relative XDG_DATA_HOME is ignored; the bytes are the path, whatever
    // their encoding.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return fs::path(data) / "tarvenzo";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/' && home[1] != '\0')
        return fs::path(home) / ".local" / "share" / "tarvenzo";
#endif
    return std::nullopt;
}

TapeKeeper::TapeKeeper(std::optional<fs::path> folder) {
    if (folder)
        store_.emplace(std::move(*folder));
}

TapeKeeper::~TapeKeeper() {
    if (reader_.joinable())
        reader_.join();
    if (!store_)
        return;
    // Closed before the kept tape was shown: the lines made meanwhile are kept all the same.
    loaded_ = true;
    // The clears that could still be undone now hold; what waited gets a last try.
    for (const Cleared& clear : cleared_)
        waiting_.push_back(TapeRecord::mark(TapeRecord::Type::Settled, clear.id));
    write(std::nullopt);
}

void TapeKeeper::startLoad(std::function<void()> ready) {
    if (loaded_ || reader_.joinable())
        return;
    if (!store_ || !store_->keeping()) {
        if (ready)
            ready();
        return;
    }
    reader_ = std::thread([this, ready = std::move(ready)] {
        read_ = store_->load();
        if (ready)
            ready();
    });
}

std::vector<KeptTapeEvent> TapeKeeper::finishLoad(Tape& tape) {
    if (loaded_)
        return {};
    if (reader_.joinable())
        reader_.join();
    loaded_ = true;
    std::vector<KeptTapeEvent> events = std::move(read_.events);
    if (!store_)
        events.push_back({KeptTapeNotice::NoFolder, {}, 0, {}});
    tape.restoreBefore(std::move(read_.lines));
    read_ = {};
    if (auto event = write(std::nullopt))
        events.push_back(std::move(*event));
    return events;
}

std::vector<KeptTapeEvent> TapeKeeper::load(Tape& tape) {
    startLoad({});
    return finishLoad(tape);
}

// Adds a record to those waiting (none: only tries again), then writes what waits, in order.
std::optional<KeptTapeEvent> TapeKeeper::write(std::optional<TapeRecord> record) {
    if (!store_)
        return std::nullopt;
    if (record)
        waiting_.push_back(std::move(*record));
    while (waiting_.size() > MostTapeLines) // what could never be kept anyway
        waiting_.pop_front();
    if (!loaded_)
        return std::nullopt;
    std::error_code error;
    while (!waiting_.empty()) {
        const TapeRecord& next = waiting_.front();
        switch (next.type) {
        case TapeRecord::Type::Line:
            error = store_->append(next.line);
            break;
        case TapeRecord::Type::ClearTape:
            error = store_->clear(next.id);
            break;
        case TapeRecord::Type::UndoClear:
            error = store_->undoClear(next.id);
            break;
        case TapeRecord::Type::Settled:
            error = store_->settle(next.id);
            break;
        }
        if (error)
            break;
        waiting_.pop_front();
    }
    if (error && !failing_) {
        failing_ = true;
        return KeptTapeEvent{KeptTapeNotice::WriteFailed, store_->file(), waiting_.size(),
                             error.message()};
    }
    if (!error && failing_) {
        failing_ = false;
        return KeptTapeEvent{KeptTapeNotice::WritingAgain, store_->file(), 0, {}};
    }
    return std::nullopt;
}

std::optional<KeptTapeEvent> TapeKeeper::keep(const TapeLine& line) {
    // Nothing waits: the line goes straight to the file, with no copy made; else it waits.
    if (store_ && loaded_ && waiting_.empty() && !failing_ && !store_->append(line))
        return std::nullopt;
    return write(TapeRecord::of(line));
}

std::optional<KeptTapeEvent> TapeKeeper::clear(Tape& tape) {
    static std::mt19937_64 random{std::random_device()()};
    char id[20];
    std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(random()));
    cleared_.push_back({id, tape.lines()});
    tape.clear();
    return write(TapeRecord::mark(TapeRecord::Type::ClearTape, id));
}

std::optional<KeptTapeEvent> TapeKeeper::undoClear(Tape& tape) {
    if (cleared_.empty())
        return std::nullopt;
    Cleared last = std::move(cleared_.back());
    cleared_.pop_back();
    tape.restoreBefore({last.lines.begin(), last.lines.end()});
    return write(TapeRecord::mark(TapeRecord::Type::UndoClear, last.id));
}

bool TapeKeeper::keeping() const {
    return store_ && store_->usable() && store_->keeping();
}

void TapeKeeper::setKeeping(bool keep, const Tape& tape) {
    if (!store_ || keep == store_->keeping())
        return;
    store_->setKeeping(keep);
    waiting_.clear();
    if (keep)
        for (const TapeLine& line : tape.lines())
            write(TapeRecord::of(line));
}
