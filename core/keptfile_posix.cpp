// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptfile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace keptfile {

namespace {

// Reads errno, so it must be called right after the failing call, before anything else can change
// errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Handles are kept as intptr_t so both platforms share the class layout. Here a handle is a file
// descriptor, and -1 means none is open.
int descriptorOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

// fsync on the folder makes a rename or link inside it survive a crash. An empty parent path, from
// a bare file name, means the current folder.
std::error_code flushFolder(const fs::path& folder) {
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return lastError();
    const std::error_code error = ::fsync(descriptor) == 0 ? std::error_code() : lastError();
    ::close(descriptor);
    return error;
}

// write may store fewer bytes than asked, so this loops over the rest. EINTR is retried. A write
// of zero bytes is reported as no space, so the loop cannot spin forever.
std::error_code writeAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? lastError() : std::make_error_code(std::errc::no_space_on_device);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

} // namespace

std::error_code notARegularFile() {
    return std::make_error_code(std::errc::invalid_argument);
}

Status statusOf(const fs::path& path) {
    struct stat found {};
    if (::stat(path.c_str(), &found) != 0)
        return errno == ENOENT ? Status{} : Status{Kind::Missing, 0, lastError()};
    if (!S_ISREG(found.st_mode))
        return {Kind::Other, 0, {}};
    return {Kind::Regular, static_cast<std::uint64_t>(found.st_size), {}};
}

fs::path followLink(const fs::path& path) {
    fs::path at = path;
    // Follows a chain of at most 8 links and returns the path where it stopped. A relative target
    // is taken from the link's own folder, so folder/settings.txt pointing to ../keep/s.txt gives
    // folder/../keep/s.txt.
    for (int depth = 0; depth < 8; ++depth) {
        struct stat found {};
        if (::lstat(at.c_str(), &found) != 0 || !S_ISLNK(found.st_mode))
            return at;
        std::string target(4096, '\0');
        const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
        // readlink cuts off a long target without saying so, so a filled buffer is treated as no
        // link at all.
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return at;
        target.resize(static_cast<std::size_t>(length));
        at = fs::path(target).is_absolute() ? fs::path(target) : at.parent_path() / target;
    }
    return at;
}

std::error_code makeFolder(const fs::path& folder) {
    fs::path made;
    // Makes each part of the path in turn with mode 0700. A part that already exists is accepted
    // and keeps its own mode, so calling this again is harmless.
    for (const fs::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return lastError();
    }
    // EEXIST is also returned when a file stands where the folder should be, so the final stat
    // checks that the path really is a folder.
    struct stat found {};
    if (::stat(folder.c_str(), &found) != 0)
        return lastError();
    return S_ISDIR(found.st_mode) ? std::error_code()
                                  : std::make_error_code(std::errc::not_a_directory);
}

namespace {

// Opened so that a FIFO in the file's place cannot hold the open; only a regular file is read.
int openToRead(const fs::path& path, std::uint64_t& size, std::error_code& error) {
    // O_NONBLOCK makes open return at once on a FIFO that has no writer. O_NOCTTY stops a terminal
    // from becoming the controlling one.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        error = lastError();
        return -1;
    }
    struct stat found {};
    // fstat checks the file that was actually opened, not whatever the path names a moment later.
    if (::fstat(descriptor, &found) != 0 || !S_ISREG(found.st_mode)) {
        error = S_ISREG(found.st_mode) ? lastError() : notARegularFile();
        ::close(descriptor);
        return -1;
    }
    size = static_cast<std::uint64_t>(found.st_size);
    return descriptor;
}

} // namespace

std::error_code readEnd(const fs::path& path, std::uint64_t most, std::uint64_t last,
                        std::string& content, std::uint64_t& size) {
    content.clear();
    std::error_code error;
    const int descriptor = openToRead(path, size, error);
    if (descriptor < 0)
        return error;
    // The size is checked before any read, so a file that is too large leaves content empty.
    if (size > most) {
        ::close(descriptor);
        return std::make_error_code(std::errc::file_too_large);
    }
    // With size 10000 and last 4096, from is 5904 and 4096 bytes are read. When last is at least
    // the size, the whole file is read.
    const std::uint64_t from = size > last ? size - last : 0;
    content.resize(static_cast<std::size_t>(size - from));
    std::size_t done = 0;
    while (done < content.size()) {
        // pread at explicit offsets uses no shared file position. A read of 0 means the file
        // shrank after fstat, so content is cut to what was read.
        const ssize_t got = ::pread(descriptor, content.data() + done, content.size() - done,
                                    static_cast<off_t>(from + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = lastError();
            break;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    content.resize(done);
    ::close(descriptor);
    return error;
}

std::error_code countLines(const fs::path& path, std::uint64_t& lines) {
    lines = 0;
    std::uint64_t size = 0;
    std::error_code error;
    const int descriptor = openToRead(path, size, error);
    if (descriptor < 0)
        return error;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got < 0)
                error = lastError();
            break;
        }
        // Counts '\n' bytes, so a last line without a line end is not counted.
        lines += static_cast<std::uint64_t>(std::count(chunk, chunk + got, '\n'));
    }
    ::close(descriptor);
    return error;
}

std::error_code writeNew(const fs::path& path, std::string_view content) {
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return lastError();
    std::error_code error = writeAll(descriptor, content);
    // The fsync comes before close so the data is on disk before replace renames the file into
    // place.
    if (!error && ::fsync(descriptor) != 0)
        error = lastError();
    if (::close(descriptor) != 0 && !error)
        error = lastError();
    // Any failure unlinks the partial file, so nothing half written stays under this name.
    if (error)
        ::unlink(path.c_str());
    return error;
}

std::error_code replace(const fs::path& from, const fs::path& to) {
    // rename replaces the target in one step within a filesystem. The folder is then flushed so
    // the new name itself survives a crash.
    if (::rename(from.c_str(), to.c_str()) != 0)
        return lastError();
    return flushFolder(to.parent_path());
}

std::error_code moveAside(const fs::path& from, const fs::path& to) {
    // A hard link fails where `to` exists; the folder keeps both names until the old goes.
    if (::link(from.c_str(), to.c_str()) != 0)
        return lastError();
    // If this unlink fails after the link succeeded, both names stay and the error is returned.
    if (::unlink(from.c_str()) != 0)
        return lastError();
    return flushFolder(to.parent_path());
}

std::error_code remove(const fs::path& path) {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return lastError();
    return {};
}

// Unlocks, then closes the descriptor. The descriptor stays open across acquire and release so
// generation can read through it.
Lock::~Lock() {
    release();
    if (handle_ != -1)
        ::close(descriptorOf(handle_));
}

std::error_code Lock::acquire() {
    if (handle_ == -1) {
        const int descriptor =
            ::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
        if (descriptor < 0)
            return lastError();
        handle_ = descriptor;
    }
    // Another holder changes the file for a moment; one that does not let go within two
    // seconds (stopped, say) makes this change wait for the next try rather than the window.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // LOCK_NB with a 1 ms sleep lets the wait be bounded. An interrupted call is simply tried
    // again.
    while (::flock(descriptorOf(handle_), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return lastError();
        if (std::chrono::steady_clock::now() > until)
            return std::make_error_code(std::errc::resource_unavailable_try_again);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {};
}

void Lock::release() {
    if (handle_ != -1)
        ::flock(descriptorOf(handle_), LOCK_UN);
}

std::uint64_t Lock::generation() const {
    std::uint64_t count = 0;
    // The count is the lock file's first 8 bytes in the machine's byte order. A new or empty file
    // reads short and gives 0.
    if (handle_ == -1 || ::pread(descriptorOf(handle_), &count, sizeof count, 0) != sizeof count)
        return 0;
    return count;
}

void Lock::nextGeneration() {
    // Reads and then writes at offset 0 with no lock of its own; it relies on the flock held
    // around it.
    const std::uint64_t count = generation() + 1;
    if (handle_ != -1 && ::pwrite(descriptorOf(handle_), &count, sizeof count, 0) != sizeof count)
        return; // the next holder then checks the file itself, as after any change
}

std::error_code Appender::open(const fs::path& path) {
    close();
    const int descriptor =
        ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (descriptor < 0)
        return lastError();
    struct stat held {};
    if (::fstat(descriptor, &held) != 0 || !S_ISREG(held.st_mode)) {
        const std::error_code error = S_ISREG(held.st_mode) ? lastError() : notARegularFile();
        ::close(descriptor);
        return error;
    }
    handle_ = descriptor;
    // Device and inode are recorded for stillAt and identity; the path itself is not kept on this
    // platform.
    device_ = static_cast<std::uint64_t>(held.st_dev);
    node_ = static_cast<std::uint64_t>(held.st_ino);
    return {};
}

void Appender::close() {
    if (handle_ != -1)
        ::close(descriptorOf(handle_));
    handle_ = -1;
}

bool Appender::stillAt(const fs::path& path) const {
    struct stat named {};
    // Fails when the path is gone, or when it names another file, as after a new one was renamed
    // over it.
    return ::stat(path.c_str(), &named) == 0 &&
           static_cast<std::uint64_t>(named.st_dev) == device_ &&
           static_cast<std::uint64_t>(named.st_ino) == node_;
}

bool Appender::stillNamed() const {
    struct stat held {};
    // The link count falls to 0 once the file is unlinked or renamed over while this descriptor
    // holds it.
    return ::fstat(descriptorOf(handle_), &held) == 0 && held.st_nlink > 0;
}

std::error_code Appender::endAtLineEnd(std::uint64_t& cut) {
    cut = 0;
    const int descriptor = descriptorOf(handle_);
    struct stat held {};
    if (::fstat(descriptor, &held) != 0)
        return lastError();
    const off_t size = held.st_size;
    // Scans backward in 4096-byte chunks. For "a\nbc" (size 4), one chunk is read, at stops at 2
    // after the '\n', end is 2 and "bc" is cut. A file with no '\n' at all is cut to 0.
    off_t end = size; // just past the last line end found, or 0
    char chunk[4096];
    while (end > 0) {
        const off_t from =
            end > static_cast<off_t>(sizeof chunk) ? end - static_cast<off_t>(sizeof chunk) : 0;
        const ssize_t got = ::pread(descriptor, chunk, static_cast<std::size_t>(end - from), from);
        // The size was just taken, so a short read here counts as an I/O error.
        if (got != end - from)
            return got < 0 ? lastError() : std::make_error_code(std::errc::io_error);
        ssize_t at = got;
        while (at > 0 && chunk[at - 1] != '\n')
            --at;
        if (at > 0) {
            end = from + at;
            break;
        }
        end = from;
    }
    // The file already ends in a line end, or is empty, so nothing is cut.
    if (end == size)
        return {};
    if (::ftruncate(descriptor, end) != 0)
        return lastError();
    cut = static_cast<std::uint64_t>(size - end);
    return {};
}

std::error_code Appender::write(std::string_view text) {
    const int descriptor = descriptorOf(handle_);
    // One write call, not writeAll, so the whole text is appended as a single piece.
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written == static_cast<ssize_t>(text.size()))
        return {};
    const std::error_code error =
        written < 0 ? lastError() : std::make_error_code(std::errc::no_space_on_device);
    if (written > 0) { // cut back the part that went in: a line goes in whole or not at all
        struct stat held {};
        // The bytes that did go in are cut back from the current end, by the count written.
        if (::fstat(descriptor, &held) == 0 && ::ftruncate(descriptor, held.st_size - written) != 0)
            return lastError();
    }
    return error;
}

} // namespace keptfile
