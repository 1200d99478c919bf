// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

// The few file operations a kept file needs, as each platform does them safely: nothing here
// blocks on a FIFO or device, follows a link it was not meant to, leaves a file half written
// by a replacement, or makes a file or folder that others can read.
namespace keptfile {

enum class Kind { Missing, Regular, Other };
struct Status {
    Kind kind = Kind::Missing;
    std::uint64_t size = 0;
    std::error_code error; // why it could not be looked at; a missing file is no error
};
// What a path leads to (through a link); the file is not opened.
Status statusOf(const std::filesystem::path& path);

// Where a symbolic link leads, or the path itself when it is none: a link the user made to keep
// the file elsewhere stays a link, and the file behind it is the one replaced.
std::filesystem::path followLink(const std::filesystem::path& path);

// Makes a folder and any missing parents, each private to the user.
std::error_code makeFolder(const std::filesystem::path& folder);

// A regular file's last `last` bytes (all of a smaller one), in a file of at most `most` (a
// larger file is an error); `size` is the whole file's.
std::error_code readEnd(const std::filesystem::path& path, std::uint64_t most, std::uint64_t last,
                        std::string& content, std::uint64_t& size);
inline std::error_code readWhole(const std::filesystem::path& path, std::uint64_t most,
                                 std::string& content) {
    std::uint64_t size = 0;
    return readEnd(path, most, most, content, size);
}
// How many line ends a regular file holds, read a piece at a time.
std::error_code countLines(const std::filesystem::path& path, std::uint64_t& lines);

// Writes a file that must not exist yet (a link in its place is not followed), private, and
// flushed to the disk before it returns.
std::error_code writeNew(const std::filesystem::path& path, std::string_view content);

// Renames `from` over `to` and makes the rename itself durable.
std::error_code replace(const std::filesystem::path& from, const std::filesystem::path& to);

// Renames `from` to `to` only where nothing is at `to` yet.
std::error_code moveAside(const std::filesystem::path& from, const std::filesystem::path& to);

std::error_code remove(const std::filesystem::path& path);

// The error a file that is not a regular one (FIFO, device, folder) gives.
std::error_code notARegularFile();

// An exclusive advisory lock taken on a small file of its own, which every writer of the kept
// files takes around each change; waits a while for another holder, then gives up.
class Lock {
public:
    explicit Lock(std::filesystem::path file) : file_(std::move(file)) {}
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    std::error_code acquire();
    void release();
    // A count kept in the lock's file, that each change of the file's identity or of its
    // setting adds one to: a holder that finds it unchanged knows nothing moved, cheaply.
    std::uint64_t generation() const;
    void nextGeneration();

private:
    std::filesystem::path file_;
    std::intptr_t handle_ = -1;
};

// A file open for adding lines at its end: each write lands whole at the end, whoever else
// writes, and a write that fails half way is cut back.
class Appender {
public:
    Appender() = default;
    ~Appender() { close(); }
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;

    // Opens or creates the file (private); refuses anything but a regular file without blocking.
    std::error_code open(const std::filesystem::path& path);
    bool isOpen() const { return handle_ != -1; }
    void close();
    // Whether the path still leads to the file held: another writer may have replaced it.
    bool stillAt(const std::filesystem::path& path) const;
    // Whether the file held still has a name (false once deleted or renamed over), cheaply.
    bool stillNamed() const;
    // Cuts back a last line that has no line end (a write cut short), so that no new line joins
    // it; how many bytes were cut.
    std::error_code endAtLineEnd(std::uint64_t& cut);
    std::error_code write(std::string_view text);
    // The file last opened, as the system tells files apart; kept after close.
    std::pair<std::uint64_t, std::uint64_t> identity() const { return {device_, node_}; }

private:
    std::intptr_t handle_ = -1;
    std::uint64_t device_ = 0, node_ = 0;
    std::filesystem::path path_;
};

} // namespace keptfile
