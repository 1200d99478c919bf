// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keptfile.h"
#include "keptnotice.h"
#include "tapeformat.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// The tape kept across restarts: an append-only file of checksummed records in a folder of the
// user's data, shared by every window and the driver. Each change is made under a lock, a line
// is appended whole (one that fails half way is cut back), a last line cut short by a crash is
// cut off before anything follows it, and a bad line costs that line alone. When the file holds
// half as many lines again as are kept, it is rewritten with the newest: a new private file,
// flushed, renamed over the old, the folder flushed.
class TapeStore {
public:
    explicit TapeStore(std::filesystem::path folder, std::size_t mostLines = MostTapeLines);
    TapeStore(const TapeStore&) = delete;
    TapeStore& operator=(const TapeStore&) = delete;

    struct Loaded {
        std::vector<TapeLine> lines; // at most mostLines, oldest first
        std::vector<KeptTapeEvent> events;
    };
    // Reads the tape; bad lines are moved to a dated file beside it, a file of which nothing
    // reads (or a newer version's) is moved whole. Where the file cannot be read or the damage
    // cannot be moved, nothing more is written to it this session.
    Loaded load();

    // Each adds a record at the end; an error when it could not be written. Nothing is written,
    // and no error given, while keeping is off or after load() found the file unusable.
    std::error_code append(const TapeLine& line);
    // Marks the tape cleared (the lines stay in the file, hidden, until settled); `id` names it.
    std::error_code clear(const std::string& id);
    // Removes lines from the tape (they stay in the file, hidden, until settled).
    std::error_code removeLines(const std::string& id, std::vector<RemovedLine> lines);
    // Takes back the clear or removal named `id`.
    std::error_code undoClear(const std::string& id);
    // The clear or removal can no longer be undone: the lines it hid go at once.
    std::error_code settle(const std::string& id);

    // Whether the tape is kept: one setting for every window, looked at before each line.
    // Turning it off deletes the file.
    bool keeping() const;
    std::error_code setKeeping(bool keep);
    // False once load() found the file unusable for this session.
    bool usable() const { return usable_; }
    // keeping() as the last line written found it, at no cost.
    bool keepingSeen() const { return keepingSeen_; }

    std::filesystem::path file() const { return folder_ / "tape.txt"; }

private:
    std::error_code write(const TapeRecord& record);
    std::error_code writeText(const std::string& text);
    std::error_code openFile();
    std::error_code compact();
    std::error_code rewrite(const ReadTape& tape);
    void setAside(const std::filesystem::path& target, KeptTapeNotice notice, Loaded& loaded,
                  const std::error_code& locked);
    std::filesystem::path freshName(const std::string& stem, const std::string& ending) const;

    std::filesystem::path folder_;
    std::size_t mostLines_;
    std::filesystem::path target_; // the file behind tape.txt, which may be a link
    keptfile::Lock lock_;
    keptfile::Appender appender_;
    std::size_t recordsInFile_ = 0;
    bool usable_ = true;
    bool folderMade_ = false;
    bool keepingSeen_ = true;
    std::uint64_t generationSeen_ = ~std::uint64_t{0};
};

// The largest file read back; a larger one is set aside unread.
inline constexpr std::uint64_t MostTapeFileBytes = 64u << 20;
