// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptfile.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <windows.h>

namespace fs = std::filesystem;

namespace keptfile {

namespace {

std::error_code lastError() {
    // GetLastError is reset by later calls, so this must follow the failing call at once.
    return {static_cast<int>(GetLastError()), std::system_category()};
}

HANDLE handleOf(std::intptr_t handle) {
    // handle_ holds a HANDLE cast to intptr_t; -1 means none is open.
    return reinterpret_cast<HANDLE>(handle);
}

// Every handle lets other windows read, append, and rename over the file while it is held.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The volume serial and the 64-bit file index tell files apart, as device and inode do on POSIX.
// For example, high 1 and low 5 give index 0x100000005.
bool identityOf(HANDLE file, std::uint64_t& volume, std::uint64_t& index) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information))
        return false;
    volume = information.dwVolumeSerialNumber;
    index =
        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return true;
}

bool isRegular(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    // FILE_TYPE_DISK rules out pipes and character devices, and the directory attribute rules out
    // folders.
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
           !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::error_code writeAll(HANDLE file, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        // WriteFile takes a DWORD length, so at most 1 GiB goes per call and the rest follows in
        // later turns.
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 30));
        if (!WriteFile(file, text.data(), size, &written, nullptr))
            return lastError();
        if (written == 0)
            return std::make_error_code(std::errc::no_space_on_device);
        text.remove_prefix(written);
    }
    return {};
}

} // namespace

std::error_code notARegularFile() {
    return std::make_error_code(std::errc::invalid_argument);
}

Status statusOf(const fs::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA found{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &found)) {
        const DWORD error = GetLastError();
        // A missing file or folder gives Missing with no error. Only folders count as Other here.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {};
        return {Kind::Missing, 0, {static_cast<int>(error), std::system_category()}};
    }
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {Kind::Other, 0, {}};
    return {Kind::Regular,
            (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow,
            {}};
}

fs::path followLink(const fs::path& path) {
    // Links are not resolved on Windows, so replace renames over the path itself.
    return path;
}

std::error_code makeFolder(const fs::path& folder) {
    // Under the user's own local data, whose permissions the new folders inherit.
    std::error_code error;
    // create_directories succeeds when the folder already exists. If a file stands there,
    // is_directory sees no folder and the result is not_a_directory, unless is_directory failed,
    // in which case its error is returned.
    fs::create_directories(folder, error);
    if (!error && !fs::is_directory(folder, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    return error;
}

namespace {

HANDLE openToRead(const fs::path& path, std::uint64_t& size, std::error_code& error) {
    // OPEN_EXISTING never creates a file. ShareAll lets writers and renames go on while the file
    // is read.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = lastError();
        return file;
    }
    LARGE_INTEGER found{};
    if (!isRegular(file) || !GetFileSizeEx(file, &found)) {
        // isRegular picks the error: a file that is not regular gives notARegularFile, otherwise
        // the error is GetFileSizeEx's.
        error = isRegular(file) ? lastError() : notARegularFile();
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    size = static_cast<std::uint64_t>(found.QuadPart);
    return file;
}

} // namespace

std::error_code readEnd(const fs::path& path, std::uint64_t most, std::uint64_t last,
                        std::string& content, std::uint64_t& size) {
    content.clear();
    std::error_code error;
    HANDLE file = openToRead(path, size, error);
    if (file == INVALID_HANDLE_VALUE)
        return error;
    if (size > most) {
        CloseHandle(file);
        return std::make_error_code(std::errc::file_too_large);
    }
    const std::uint64_t from = size > last ? size - last : 0;
    content.resize(static_cast<std::size_t>(size - from));
    std::size_t done = 0;
    while (done < content.size()) {
        OVERLAPPED at{};
        // The offset is split into 32-bit halves, so 0x100000010 gives Offset 0x10 and OffsetHigh
        // 1. Each read starts at its own offset, not the handle's position.
        at.Offset = static_cast<DWORD>(from + done);
        at.OffsetHigh = static_cast<DWORD>((from + done) >> 32);
        DWORD got = 0;
        const DWORD want =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 30));
        if (!ReadFile(file, content.data() + done, want, &got, &at)) {
            error = lastError();
            break;
        }
        // Zero bytes means the file ended early because it shrank after its size was taken.
        if (got == 0)
            break;
        done += got;
    }
    content.resize(done);
    CloseHandle(file);
    return error;
}

std::error_code countLines(const fs::path& path, std::uint64_t& lines) {
    lines = 0;
    std::uint64_t size = 0;
    std::error_code error;
    HANDLE file = openToRead(path, size, error);
    if (file == INVALID_HANDLE_VALUE)
        return error;
    char chunk[65536];
    DWORD got = 0;
    // Reads until a read returns nothing or fails, adding each chunk's '\n' bytes.
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        lines += static_cast<std::uint64_t>(std::count(chunk, chunk + got, '\n'));
    CloseHandle(file);
    return error;
}

std::error_code writeNew(const fs::path& path, std::string_view content) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return lastError();
    std::error_code error = writeAll(file, content);
    // The buffers are flushed so the data is on disk before replace moves the file into place.
    if (!error && !FlushFileBuffers(file))
        error = lastError();
    CloseHandle(file);
    // The handle is closed first so that the partial file can be deleted.
    if (error)
        DeleteFileW(path.c_str());
    return error;
}

std::error_code replace(const fs::path& from, const fs::path& to) {
    // MOVEFILE_WRITE_THROUGH returns only once the move is on disk, so no separate folder flush is
    // needed as on POSIX.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return lastError();
    return {};
}

std::error_code moveAside(const fs::path& from, const fs::path& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails when something is already at `to`.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
        return lastError();
    return {};
}

std::error_code remove(const fs::path& path) {
    if (!DeleteFileW(path.c_str())) {
        const DWORD error = GetLastError();
        // A file that is already gone counts as removed.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            return {static_cast<int>(error), std::system_category()};
    }
    return {};
}

Lock::~Lock() {
    release();
    if (handle_ != -1)
        CloseHandle(handleOf(handle_));
}

std::error_code Lock::acquire() {
    if (handle_ == -1) {
        // OPEN_ALWAYS creates the lock file when it is missing. The handle is kept until the
        // destructor closes it.
        HANDLE file = CreateFileW(file_.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return lastError();
        handle_ = reinterpret_cast<std::intptr_t>(file);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        OVERLAPPED at{};
        // Locks byte 0 for length 1, which works even on an empty file. LOCKFILE_FAIL_IMMEDIATELY
        // lets the loop poll within its two seconds.
        if (LockFileEx(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1,
                       0, &at))
            return {};
        // Only a lock held by another holder is waited out; any other failure is returned at once.
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING)
            return lastError();
        if (std::chrono::steady_clock::now() > until)
            return std::make_error_code(std::errc::resource_unavailable_try_again);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Lock::release() {
    if (handle_ != -1) {
        OVERLAPPED at{};
        // Unlocks the same 1-byte range. Unlocking when nothing is held fails, and that failure is
        // ignored.
        UnlockFileEx(handleOf(handle_), 0, 1, 0, &at);
    }
}

// Read and written only by the lock's holder, through the handle that holds it.
std::uint64_t Lock::generation() const {
    std::uint64_t count = 0;
    OVERLAPPED at{};
    DWORD got = 0;
    // A zeroed OVERLAPPED reads at offset 0, so the count is the file's first 8 bytes whatever the
    // handle's position. A short read gives 0.
    if (handle_ == -1 || !ReadFile(handleOf(handle_), &count, sizeof count, &got, &at) ||
        got != sizeof count)
        return 0;
    return count;
}

void Lock::nextGeneration() {
    // The new count is written at offset 0 over the old one. A failed write is not reported.
    const std::uint64_t count = generation() + 1;
    OVERLAPPED at{};
    DWORD written = 0;
    if (handle_ != -1)
        WriteFile(handleOf(handle_), &count, sizeof count, &written, &at);
}

std::error_code Appender::open(const fs::path& path) {
    close();
    // Appending only: Windows then puts each write at the end as one piece, whoever else
    // appends; reading is for finding a line written half.
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA | GENERIC_READ, ShareAll, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return lastError();
    // A file that is not regular, or whose identity cannot be read, is closed and refused. device_
    // and node_ hold the volume serial and the file index.
    if (!isRegular(file) || !identityOf(file, device_, node_)) {
        CloseHandle(file);
        return notARegularFile();
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    // The path is kept because cutting the file back reopens it by name.
    path_ = path;
    return {};
}

void Appender::close() {
    if (handle_ != -1)
        CloseHandle(handleOf(handle_));
    handle_ = -1;
}

bool Appender::stillAt(const fs::path& path) const {
    // Access 0 opens the file only to read its identity. FILE_FLAG_BACKUP_SEMANTICS also opens
    // folders, whose identity never matches a held file.
    HANDLE named = CreateFileW(path.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    std::uint64_t volume = 0, index = 0;
    const bool same = identityOf(named, volume, index) && volume == device_ && index == node_;
    CloseHandle(named);
    return same;
}

namespace {

// The append handle cannot resize (it could not append atomically if it could): a second one,
// for the rare cut back, by the path just checked to lead to the same file.
std::error_code resize(const fs::path& path, std::uint64_t size) {
    // A second handle, with write access, sets the end of the file. It is opened by path, so it
    // reaches the held file only while the path still leads there.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return lastError();
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    const std::error_code error =
        SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end) ? std::error_code()
                                                                              : lastError();
    CloseHandle(file);
    return error;
}

} // namespace

bool Appender::stillNamed() const {
    return false; // Windows closes the file between lines: it is looked for by name each time
}

std::error_code Appender::endAtLineEnd(std::uint64_t& cut) {
    cut = 0;
    HANDLE file = handleOf(handle_);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size))
        return lastError();
    // The same backward scan as on POSIX: the file is cut back to just past its last '\n', or to 0
    // when it has none.
    std::uint64_t end = static_cast<std::uint64_t>(size.QuadPart);
    char chunk[4096];
    while (end > 0) {
        const std::uint64_t from = end > sizeof chunk ? end - sizeof chunk : 0;
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(from);
        at.OffsetHigh = static_cast<DWORD>(from >> 32);
        DWORD got = 0;
        if (!ReadFile(file, chunk, static_cast<DWORD>(end - from), &got, &at) || got != end - from)
            return lastError();
        DWORD found = got;
        while (found > 0 && chunk[found - 1] != '\n')
            --found;
        if (found > 0) {
            end = from + found;
            break;
        }
        end = from;
    }
    if (end == static_cast<std::uint64_t>(size.QuadPart))
        return {};
    // The file is shortened through a second handle opened by path_.
    if (const std::error_code error = resize(path_, end))
        return error;
    cut = static_cast<std::uint64_t>(size.QuadPart) - end;
    return {};
}

std::error_code Appender::write(std::string_view text) {
    HANDLE file = handleOf(handle_);
    DWORD written = 0;
    // One WriteFile call for the whole text, so the append handle puts it at the end as one piece.
    if (WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
        written == text.size())
        return {};
    const std::error_code error =
        written == 0 ? lastError() : std::make_error_code(std::errc::no_space_on_device);
    LARGE_INTEGER size{};
    // Bytes that did go in are cut back from the current size. The error returned is always the
    // write's, whatever the cut back does.
    if (written > 0 && GetFileSizeEx(file, &size))
        resize(path_, static_cast<std::uint64_t>(size.QuadPart) - written);
    return error;
}

} // namespace keptfile
