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
    for (unsigned char c : text)
        crc = table[(crc ^ c) & 0xFF] ^ (crc >> 8);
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
    std::string content;
    bool unreadable = false;
    {
        // Closed before any rename: Windows renames no open file.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        unreadable = !in.is_open() || buffer.bad();
        content = buffer.str();
    }
    if (unreadable)
        return setAside();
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
    std::error_code error;
    fs::create_directories(folder_, error);
    if (linesInFile_ == 0 && fs::exists(file(), error)) {
        // Counted once, so that the file is compacted in time whoever else appends to it.
        std::ifstream in(file(), std::ios::binary);
        linesInFile_ = static_cast<std::size_t>(
            std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
    }
    // One write of the whole line, opened for appending each time: a rename by another window's
    // compaction is followed at the next line.
    const std::string text = encode(line) + "\n";
#ifdef _WIN32
    std::FILE* out = _wfopen(file().c_str(), L"ab"); // the path as Windows spells it, UTF-16
#else
    std::FILE* out = std::fopen(file().c_str(), "ab");
#endif
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed)
        return false;
    if (++linesInFile_ > mostLines_ + mostLines_ / 10)
        return compact();
    return true;
}

bool TapeStore::compact() {
    const Loaded loaded = load();
    if (loaded.setAside)
        return false;
    const fs::path fresh = folder_ / "tape.txt.new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        for (const TapeLine& line : loaded.lines)
            out << encode(line) << '\n';
        out.flush();
        if (!out)
            return false;
    }
    std::error_code error;
    fs::rename(fresh, file(), error);
    linesInFile_ = loaded.lines.size();
    return !error;
}

bool TapeStore::clear() {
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
