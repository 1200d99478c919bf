// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tape.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

// The tape kept across restarts, in a folder of the user's data (the front end names it). One
// line of text per tape line, each with its own checksum, appended whole: a crash or a kill at
// any moment loses at most the line being written, and the lines before it stay readable. When
// the file holds half as many again as the lines kept, the newest are written to a new file that
// replaces it by a rename, so that the file itself is never half written.
class TapeStore {
public:
    explicit TapeStore(std::filesystem::path folder, std::size_t mostLines = MostTapeLines);
    ~TapeStore();
    TapeStore(const TapeStore&) = delete;
    TapeStore& operator=(const TapeStore&) = delete;

    struct Loaded {
        std::vector<TapeLine> lines; // at most mostLines, oldest first
        // Where a damaged or unreadable file was set aside; the tape then starts empty.
        std::optional<std::filesystem::path> setAside;
    };
    // Reads the tape. A last line cut short (the one being written when the program stopped) is
    // dropped; any other damage sets the whole file aside with the date in its name.
    Loaded load() const;
    // Adds a line at the end; false when it could not be written.
    bool append(const TapeLine& line);
    // Empties the kept tape.
    bool clear();

    // Whether the tape is kept (the user can turn it off; it is on until then). Turning it off
    // deletes the file.
    bool keeping() const;
    void setKeeping(bool keep);

    std::filesystem::path file() const { return folder_ / "tape.txt"; }

    // A line as the file holds it, and back; exposed for tests.
    static std::string encode(const TapeLine& line);
    static std::optional<TapeLine> decode(std::string_view text);

private:
    bool compact();
    bool writeLine(std::string_view text);
    void closeFile();
    std::filesystem::path folder_;
    std::size_t mostLines_;
    std::size_t linesInFile_ = 0;
    int descriptor_ = -1; // the file, kept open between lines where the platform allows
    std::chrono::steady_clock::time_point lookedAt_{};
};

// The largest file read back; anything larger is set aside unread.
inline constexpr std::uintmax_t MostTapeFileBytes = 64u << 20;
