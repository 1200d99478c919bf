// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapestore.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Version = "T1";
constexpr std::size_t LongestField = 4'000; // far beyond any kept value's digits

std::uint32_t crc32(std::string_view text) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> made{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : text)
        crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string exactText(const ExactNumber& value) {
    return decimalText(numeratorOf(value)) + "/" + decimalText(denominatorOf(value));
}

std::optional<WholeNumber> wholeOf(std::string_view text, bool signedAllowed) {
    const bool negative = signedAllowed && text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    if (text.empty() || text.size() > LongestField ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    WholeNumber whole = wholeFromDigits(text);
    return negative ? WholeNumber(-whole) : whole;
}

std::optional<ExactNumber> exactOf(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const auto num = wholeOf(text.substr(0, slash), true);
    const auto den = wholeOf(text.substr(slash + 1), false);
    if (!num || !den || *den == 0)
        return std::nullopt;
    return ratioOf(*num, *den);
}

std::optional<int> smallOf(std::string_view text, int most) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > most)
        return std::nullopt;
    return value;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t next = text.find(separator, from);
        parts.push_back(text.substr(from, next - from));
        if (next == std::string_view::npos)
            return parts;
        from = next + 1;
    }
}

// The whole file's bytes; nothing when it cannot be read. Closed before any rename: Windows
// renames no open file.
std::optional<std::string> wholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in.is_open() || buffer.bad())
        return std::nullopt;
    return buffer.str();
}

// Today's date and time for a set-aside file's name: 20261213-071500.
std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

TapeStore::TapeStore(fs::path folder, std::size_t mostLines)
    : folder_(std::move(folder)), mostLines_(mostLines) {}

std::string TapeStore::encode(const TapeLine& line) {
    std::string text(Version);
    text.append("\t").append(std::to_string(static_cast<int>(line.kind)));
    text.append("\t").append(std::to_string(static_cast<int>(line.operation)));
    text.append("\t").append(exactText(line.amount));
    text.append("\t").append(exactText(line.converted));
    text.append("\t").append(std::to_string(static_cast<int>(line.target)));
    text.append("\t").append(std::to_string(static_cast<int>(line.warning)));
    char crc[16];
    std::snprintf(crc, sizeof crc, "\t%08x", static_cast<unsigned>(crc32(text)));
    return text.append(crc);
}

std::optional<TapeLine> TapeStore::decode(std::string_view text) {
    const std::size_t last = text.rfind('\t');
    if (last == std::string_view::npos)
        return std::nullopt;
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(crc32(text.substr(0, last))));
    if (text.substr(last + 1) != crc)
        return std::nullopt;
    const std::vector<std::string_view> fields = split(text.substr(0, last), '\t');
    if (fields.size() != 7 || fields[0] != Version)
        return std::nullopt;
    const auto kind = smallOf(fields[1], static_cast<int>(TapeKind::Warning));
    const auto operation = smallOf(fields[2], static_cast<int>(Operation::Percent));
    const auto amount = exactOf(fields[3]);
    const auto converted = exactOf(fields[4]);
    const auto target = smallOf(fields[5], static_cast<int>(Currency::Lire));
    const auto warning = smallOf(fields[6], static_cast<int>(Warning::TooLarge));
    if (!kind || !operation || !amount || !converted || !target || !warning)
        return std::nullopt;
    return TapeLine{
        static_cast<TapeKind>(*kind),   static_cast<Operation>(*operation), *amount, *converted,
        static_cast<Currency>(*target), static_cast<Warning>(*warning)};
}

TapeStore::Loaded TapeStore::load() const {
    Loaded loaded;
    std::error_code error;
    const fs::path path = file();
    if (!fs::exists(path, error))
        return loaded;
    const auto setAside = [&] {
        const fs::path aside = folder_ / ("tape-damaged-" + stamp() + ".txt");
        std::error_code renameError;
        fs::rename(path, aside, renameError);
        loaded.lines.clear();
        loaded.setAside = aside;
        return loaded;
    };
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > MostTapeFileBytes)
        return setAside();
    const std::optional<std::string> read = wholeFile(path);
    if (!read)
        return setAside();
    const std::string& content = *read;
    std::vector<std::string_view> lines = split(content, '\n');
    // What follows the last line end is a line cut short, or nothing.
    lines.pop_back();
    for (std::string_view text : lines) {
        std::optional<TapeLine> line = decode(text);
        if (!line)
            return setAside();
        loaded.lines.push_back(std::move(*line));
    }
    if (loaded.lines.size() > mostLines_)
        loaded.lines.erase(loaded.lines.begin(),
                           loaded.lines.end() - static_cast<std::ptrdiff_t>(mostLines_));
    return loaded;
}

bool TapeStore::append(const TapeLine& line) {
    if (linesInFile_ == 0) {
        std::error_code error;
        fs::create_directories(folder_, error);
        if (fs::exists(file(), error)) {
            // Counted once, so that the file is compacted in time whoever else appends to it.
            std::ifstream in(file(), std::ios::binary);
            linesInFile_ = static_cast<std::size_t>(std::count(
                std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
        }
    }
    // One write of the whole line, to the end of the file.
    const std::string text = encode(line) + "\n";
    if (!writeLine(text))
        return false;
    if (++linesInFile_ > mostLines_ + mostLines_ / 2)
        return compact();
    return true;
}

#ifdef _WIN32
// Opened for appending each time: a rename by another window's compaction is followed at the
// next line.
bool TapeStore::writeLine(std::string_view text) {
    std::FILE* out = _wfopen(file().c_str(), L"ab"); // the path as Windows spells it, UTF-16
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written;
}

void TapeStore::closeFile() {}
#else
// Kept open between lines (an open costs more than the line), and opened again when the name
// no longer leads to it: another window's compaction renamed a new file over it, or it was
// deleted. That is looked at once a second at most, which keeps a key's cost down; another
// window compacts once in 5,000 lines.
bool TapeStore::writeLine(std::string_view text) {
    struct stat named {};
    struct stat held {};
    const auto now = std::chrono::steady_clock::now();
    const bool look = now - lookedAt_ >= std::chrono::seconds(1);
    if (look)
        lookedAt_ = now;
    if (descriptor_ >= 0 && look &&
        (::stat(file().c_str(), &named) != 0 || ::fstat(descriptor_, &held) != 0 ||
         named.st_ino != held.st_ino || named.st_dev != held.st_dev))
        closeFile();
    if (descriptor_ < 0)
        descriptor_ = ::open(file().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor_ < 0)
        return false;
    // O_APPEND: each line lands whole at the end, whoever else appends.
    return ::write(descriptor_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

void TapeStore::closeFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}
#endif

TapeStore::~TapeStore() {
    closeFile();
}

bool TapeStore::compact() {
    // The newest lines as they stand: copied, not read, so that a compaction costs little.
    const std::string content = wholeFile(file()).value_or(std::string());
    std::size_t end = content.rfind('\n'); // a last line cut short stays out
    if (end == std::string::npos)
        return true;
    ++end;
    std::size_t begin = end, kept = 0; // begin: the start of the oldest line kept
    while (kept < mostLines_ && begin > 0) {
        const std::size_t previous =
            begin >= 2 ? content.rfind('\n', begin - 2) : std::string::npos;
        begin = previous == std::string::npos ? 0 : previous + 1;
        ++kept;
    }
    const fs::path fresh = folder_ / "tape.txt.new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out.write(content.data() + begin, static_cast<std::streamsize>(end - begin));
        out.flush();
        if (!out)
            return false;
    }
    std::error_code error;
    fs::rename(fresh, file(), error);
    closeFile(); // the next line goes to the new file
    linesInFile_ = kept;
    return !error;
}

bool TapeStore::clear() {
    closeFile();
    std::error_code error;
    fs::remove(file(), error);
    linesInFile_ = 0;
    return !error;
}

bool TapeStore::keeping() const {
    std::error_code error;
    return !fs::exists(folder_ / "tape-off", error);
}

void TapeStore::setKeeping(bool keep) {
    std::error_code error;
    if (keep) {
        fs::remove(folder_ / "tape-off", error);
        return;
    }
    fs::create_directories(folder_, error);
    std::ofstream(folder_ / "tape-off") << "The tape is not kept.\n";
    clear();
}
