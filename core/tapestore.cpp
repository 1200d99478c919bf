// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapestore.h"

#include "tapetime.h"

#include <algorithm>
#include <ctime>
#include <random>
#include <set>

namespace fs = std::filesystem;

namespace {

// Today's date and time for a set-aside file's name: 20261213-071500.
std::string stamp() {
    const std::tm local = localTime(std::time(nullptr));
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

const std::string TemporaryStem = ".tape.txt.";

std::string randomHex() {
    static std::mt19937_64 random{std::random_device()()};
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
    return text;
}

// Holds the store's lock for one change.
class Locked {
public:
    explicit Locked(keptfile::Lock& lock) : lock_(lock), error_(lock.acquire()) {}
    ~Locked() {
        if (!error_)
            lock_.release();
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    const std::error_code& error() const { return error_; }

private:
    keptfile::Lock& lock_;
    std::error_code error_;
};

} // namespace

TapeStore::TapeStore(fs::path folder, std::size_t mostLines)
    : folder_(std::move(folder)), mostLines_(mostLines), lock_(folder_ / "tape.lock") {}

fs::path TapeStore::freshName(const std::string& stem, const std::string& ending) const {
    const fs::path folder = target_.parent_path();
    fs::path name = folder / (stem + ending);
    for (int n = 2; keptfile::statusOf(name).kind != keptfile::Kind::Missing && n < 10'000; ++n)
        name = folder / (stem + "-" + std::to_string(n) + ending);
    return name;
}

void TapeStore::setAside(const fs::path& target, KeptTapeNotice notice, Loaded& loaded,
                         const std::error_code& locked) {
    const fs::path aside = freshName("tape-damaged-" + stamp(), ".txt");
    if (const std::error_code error = locked ? locked : keptfile::moveAside(target, aside)) {
        loaded.events.push_back({KeptTapeNotice::SetAsideFailed, target, 0, error.message()});
        usable_ = false;
        return;
    }
    lock_.nextGeneration();
    loaded.events.push_back({notice, aside, 0, {}});
}

TapeStore::Loaded TapeStore::load() {
    Loaded loaded;
    target_ = keptfile::followLink(file());
    const keptfile::Status status = keptfile::statusOf(target_);
    if (status.error || status.kind == keptfile::Kind::Other) {
        loaded.events.push_back(
            {status.error ? KeptTapeNotice::Unreadable : KeptTapeNotice::NotAFile, target_, 0,
             status.error.message()});
        usable_ = false;
        return loaded;
    }
    if (status.kind == keptfile::Kind::Missing)
        return loaded;
    // Reading needs no lock; moving damage away does, and cannot be done without it.
    const Locked locked(lock_);
    // Read from the end as far as the lines shown and kept reach: a large file costs no more
    // than its newest lines.
    std::string content;
    std::uint64_t size = 0;
    std::error_code error;
    ReadTape tape;
    for (std::uint64_t last = 1u << 20;; last *= 4) {
        error = keptfile::readEnd(target_, MostTapeFileBytes, last, content, size);
        if (error)
            break;
        std::string_view view = content;
        const bool whole = content.size() == size;
        if (!whole) // what comes before the first line end is the end of a line not read
            view.remove_prefix(std::min(view.size(), view.find('\n') + 1));
        tape = readTape(view, mostLines_);
        if (whole || tape.firstKept > 0)
            break;
    }
    if (error == std::errc::file_too_large) {
        setAside(target_, KeptTapeNotice::FileSetAside, loaded, locked.error());
        return loaded;
    }
    if (error) {
        loaded.events.push_back({error == keptfile::notARegularFile() ? KeptTapeNotice::NotAFile
                                                                      : KeptTapeNotice::Unreadable,
                                 target_, 0, error.message()});
        usable_ = false;
        return loaded;
    }
    if (tape.newer || (!tape.soundFound && tape.records > 0)) {
        setAside(target_,
                 tape.newer ? KeptTapeNotice::NewerFileSetAside : KeptTapeNotice::FileSetAside,
                 loaded, locked.error());
        return loaded;
    }
    loaded.lines = std::move(tape.lines);
    std::string bad;
    std::size_t badLines = 0;
    for (const ReadRecord& read : tape.kept)
        if (read.read != RecordRead::Sound) {
            bad.append(read.text).append("\n");
            ++badLines;
        }
    if (badLines == 0)
        return loaded;
    // The bad lines go to a file of their own, then the tape is written again without them.
    const fs::path aside = freshName("tape-damaged-" + stamp(), ".txt");
    std::error_code moved = locked.error() ? locked.error() : keptfile::writeNew(aside, bad);
    if (!moved)
        moved = rewrite(tape);
    if (moved) {
        keptfile::remove(aside);
        loaded.events.push_back(
            {KeptTapeNotice::SetAsideFailed, target_, badLines, moved.message()});
        usable_ = false;
        return loaded;
    }
    loaded.events.push_back({KeptTapeNotice::LinesSetAside, aside, badLines, {}});
    return loaded;
}

std::error_code TapeStore::rewrite(const ReadTape& tape) {
    std::string content;
    std::size_t lines = 0;
    // An undo or settle of a clear or removal no longer kept goes too.
    std::set<std::string_view> marks;
    for (const ReadRecord& read : tape.kept) {
        if (read.read != RecordRead::Sound || read.dropped)
            continue;
        if (read.record.type == TapeRecord::Type::ClearTape ||
            read.record.type == TapeRecord::Type::RemoveLines)
            marks.insert(read.record.id);
        else if (read.record.type != TapeRecord::Type::Line && !marks.contains(read.record.id))
            continue;
        content.append(read.text).append("\n");
        ++lines;
    }
    // A name no one else uses, beside the file it replaces (a rename stays on one disk). Such
    // files exist only while the lock is held: any found now were left by a crash.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(target_.parent_path(), ignored))
        if (entry.path().filename().string().starts_with(TemporaryStem))
            keptfile::remove(entry.path());
    const fs::path fresh = target_.parent_path() / (TemporaryStem + randomHex());
    if (std::error_code error = keptfile::writeNew(fresh, content))
        return error;
    appender_.close(); // Windows renames over no file that this window holds
    if (std::error_code error = keptfile::replace(fresh, target_)) {
        keptfile::remove(fresh);
        return error;
    }
    lock_.nextGeneration();
    recordsInFile_ = lines;
    return {};
}

namespace {

// Whether the text after a file's last line end (the file's end, `size` bytes in all) is a whole
// record that lost only its line end.
bool wholeLastLine(std::string_view end, std::uint64_t size) {
    const std::size_t start = end.rfind('\n');
    if (start == std::string_view::npos && end.size() != size)
        return false; // longer than was read: no record is
    TapeRecord record;
    return decodeRecord(end.substr(start == std::string_view::npos ? 0 : start + 1), record) ==
           RecordRead::Sound;
}

} // namespace

std::error_code TapeStore::openFile() {
    if (appender_.isOpen() && appender_.stillAt(target_))
        return {};
    const auto previous = appender_.identity();
    appender_.close();
    target_ = keptfile::followLink(file());
    if (keptfile::statusOf(target_).kind == keptfile::Kind::Other)
        return keptfile::notARegularFile();
    if (std::error_code error = appender_.open(target_))
        return error;
    if (appender_.identity() == previous && recordsInFile_ > 0)
        return {}; // the same file again, checked when first opened
    // A last line with no line end is ended when it reads whole (an editor or a copy dropped
    // the file's last line end), and else cut off (a crash, a full disk cut it short), so that
    // the next line cannot join it.
    std::string end;
    std::uint64_t size = 0;
    const bool ended = !keptfile::readEnd(target_, MostTapeFileBytes, 64 * 1024, end, size) &&
                       !end.empty() && !end.ends_with('\n') && wholeLastLine(end, size);
    std::uint64_t cut = 0;
    if (std::error_code error = ended ? appender_.write("\n") : appender_.endAtLineEnd(cut)) {
        appender_.close();
        return error;
    }
    std::uint64_t lines = 0;
    keptfile::countLines(target_, lines);
    recordsInFile_ = static_cast<std::size_t>(lines);
    return {};
}

std::error_code TapeStore::write(const TapeRecord& record) {
    return writeText(encodeRecord(record).append("\n"));
}

std::error_code TapeStore::writeText(const std::string& text) {
    if (!usable_)
        return {};
    // The folder is made once, and again only after a failure (it may have gone).
    if (!folderMade_) {
        if (std::error_code error = keptfile::makeFolder(folder_))
            return error;
        folderMade_ = true;
    }
    const Locked locked(lock_);
    if (locked.error()) {
        folderMade_ = false;
        return locked.error();
    }
    // Unless another writer changed the file or the setting since this one last looked, the file
    // held is still the tape and the setting as it was.
    const std::uint64_t generation = lock_.generation();
    const bool changed = generation != generationSeen_;
    generationSeen_ = generation;
    if (changed)
        keepingSeen_ = keeping();
    if (!keepingSeen_)
        return {};
    if (changed || !appender_.stillNamed()) {
        if (std::error_code error = openFile()) {
            folderMade_ = false;
            return error;
        }
    }
    const std::error_code written = appender_.write(text);
#ifdef _WIN32
    // Windows renames over no file that is open anywhere: no window holds the file between
    // lines, so that any window's compaction can replace it.
    appender_.close();
#endif
    if (written)
        return written;
    if (++recordsInFile_ > mostLines_ + mostLines_ / 2)
        compact(); // if it fails the file stays as it is, only longer
    return {};
}

std::error_code TapeStore::compact() {
    std::string content;
    if (std::error_code error = keptfile::readWhole(target_, MostTapeFileBytes, content))
        return error;
    // The lines were read whole when they were loaded or written: a copy checks their checksums.
    return rewrite(readTape(content, mostLines_, ReadDepth::Kind));
}

std::error_code TapeStore::append(const TapeLine& line) {
    return writeText(encodeLine(line).append("\n"));
}

std::error_code TapeStore::clear(const std::string& id) {
    return write(TapeRecord::mark(TapeRecord::Type::ClearTape, id));
}

std::error_code TapeStore::removeLines(const std::string& id, std::vector<RemovedLine> lines) {
    TapeRecord record = TapeRecord::mark(TapeRecord::Type::RemoveLines, id);
    record.removed = std::move(lines);
    return write(record);
}

std::error_code TapeStore::undoClear(const std::string& id) {
    return write(TapeRecord::mark(TapeRecord::Type::UndoClear, id));
}

std::error_code TapeStore::settle(const std::string& id) {
    if (std::error_code error = write(TapeRecord::mark(TapeRecord::Type::Settled, id)))
        return error;
    if (!usable_ || !keeping())
        return {};
    const Locked locked(lock_);
    return locked.error() ? locked.error() : compact();
}

bool TapeStore::keeping() const {
    return keptfile::statusOf(folder_ / "tape-off").kind == keptfile::Kind::Missing;
}

std::error_code TapeStore::setKeeping(bool keep) {
    if (std::error_code error = keptfile::makeFolder(folder_))
        return error;
    const Locked locked(lock_);
    if (locked.error())
        return locked.error();
    lock_.nextGeneration();
    if (keep)
        return keptfile::remove(folder_ / "tape-off");
    if (keeping())
        if (std::error_code error =
                keptfile::writeNew(folder_ / "tape-off", "The tape is not kept.\n"))
            return error;
    appender_.close();
    return keptfile::remove(keptfile::followLink(file()));
}
