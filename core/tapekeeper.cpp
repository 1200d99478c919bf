// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapekeeper.h"

#include <algorithm>
#include <cstdlib>
#include <map>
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
        case TapeRecord::Type::RemoveLines:
            error = store_->removeLines(next.id, next.removed);
            break;
        }
        if (error)
            break;
        waiting_.pop_front();
    }
    if (error && !failing_) {
        failing_ = true;
        // The folder: what failed may be the tape or its lock beside it.
        return KeptTapeEvent{KeptTapeNotice::WriteFailed, store_->file().parent_path(),
                             waiting_.size(), error.message()};
    }
    if (!error && failing_) {
        failing_ = false;
        return KeptTapeEvent{KeptTapeNotice::WritingAgain, store_->file().parent_path(), 0, {}};
    }
    return std::nullopt;
}

std::optional<KeptTapeEvent> TapeKeeper::keep(const TapeLine& line) {
    // Nothing waits: the line goes straight to the file, with no copy made; else it waits.
    if (store_ && loaded_ && waiting_.empty() && !failing_ && !store_->append(line))
        return std::nullopt;
    return write(TapeRecord::of(line));
}

namespace {

std::string newId() {
    static std::mt19937_64 random{std::random_device()()};
    char id[20];
    std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(random()));
    return id;
}

} // namespace

std::optional<KeptTapeEvent> TapeKeeper::clear(Tape& tape) {
    const std::string id = newId();
    cleared_.push_back({id, tape.lines(), tape.first(), {}});
    tape.clear();
    return write(TapeRecord::mark(TapeRecord::Type::ClearTape, id));
}

std::optional<KeptTapeEvent> TapeKeeper::remove(Tape& tape, std::vector<std::size_t> indexes) {
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    std::erase_if(indexes, [&](std::size_t index) { return index >= tape.lines().size(); });
    if (indexes.empty())
        return std::nullopt;
    // Each line by its key and how many lines of that key follow it, so that the file removes
    // this one of several alike (the same step in the same second).
    const auto& lines = tape.lines();
    std::vector<std::string> keys(lines.size());
    std::map<std::string, std::size_t> after;
    for (std::size_t at = lines.size(); at-- > indexes.front();)
        keys[at] = lineKey(lines[at]);
    TapeRecord record = TapeRecord::mark(TapeRecord::Type::RemoveLines, newId());
    auto next = indexes.rbegin();
    for (std::size_t at = lines.size(); at-- > indexes.front();) {
        if (next != indexes.rend() && *next == at) {
            record.removed.push_back({keys[at], after[keys[at]]});
            ++next;
        }
        ++after[keys[at]];
    }
    cleared_.push_back({record.id, {}, 0, tape.remove(indexes)});
    return write(std::move(record));
}

std::optional<KeptTapeEvent> TapeKeeper::undoClear(Tape& tape) {
    if (cleared_.empty())
        return std::nullopt;
    Cleared last = std::move(cleared_.back());
    cleared_.pop_back();
    if (last.removed.empty())
        tape.restoreBefore({last.lines.begin(), last.lines.end()}, last.firstPlace);
    else
        tape.putBack(std::move(last.removed));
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
