// SPDX-License-Identifier: GPL-3.0-or-later
// tarvenzo-keys: presses the calculator's keys without a window and prints both display texts
// after each key, tab-separated, for scripts and tests.

#include "calculatorcore.h"
#ifdef _WIN32
#include "winregion.h"

#include <fcntl.h>
#include <io.h>
#else
#include "qtregion.h"
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int UsageError = 2;
constexpr int WriteError = 1;
constexpr int ReadError = 1;
constexpr std::string_view BackspaceWord = "BS";
constexpr std::string_view PasteWord = "Paste:";
constexpr std::string_view ToWord = "To:";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

const char* const Usage =
    "usage: tarvenzo-keys [--locale NAME] [--currency CODE] [--final] [--tape] [--keep]\n"
    "                     [--csv FILE] [--time TIME] [KEY ...]\n"
    "Presses the calculator's keys and prints, tab-separated, each key with the readout and the\n"
    "conversion line after it. Without KEY, reads keys separated by white space from standard\n"
    "input.\n"
    "  --locale NAME  the region: ll_CC, ll_Ssss_CC, ll-CC, C or POSIX, with an optional\n"
    "                 .codeset and @modifier (it_IT.UTF-8); the system's region by default\n"
    "  --currency CODE  the currency Lire converts to and Euro from (ITL by default), by its\n"
    "                 code below\n"
    "  --final        print only warnings, tape lines and the last line\n"
    "  --tape         print each line of the tape as it is added: #<TAB>Tape<TAB>line\n"
    "  --keep         keep the tape lines in the user's kept tape, as the window does (its\n"
    "                 lines come first); trouble with it prints !<TAB>Tape<TAB>what happened\n"
    "  --csv FILE     write the tape to FILE as CSV when the keys are done, its words in the\n"
    "                 region's language (Italian for it_*, else English)\n"
    "  --time TIME    give every tape line this time, 2026-12-13T10:15:30+01:00, not now\n"
    "  --version      print the version\n"
    "Keys: the captions 0-9 . + - X / = % CE C Euro Lire; BS presses Backspace; Paste:TEXT\n"
    "pastes TEXT (a refused paste prints !<TAB>Paste<TAB>refused before its line, a refused digit\n"
    "!<TAB>Digit<TAB>refused); To:CODE converts the readout, an amount of the chosen currency, to\n"
    "another currency through the euro. Keys are echoed with control characters escaped.\n"
    "Currencies: the code, one euro in the currency, the unit its amounts are rounded to:\n";

// What the kept tape tells, in the driver's words.
std::string keptTapeWords(const KeptTapeEvent& event) {
    const std::string path = event.path.string();
    switch (event.notice) {
    case KeptTapeNotice::LinesSetAside:
        return std::to_string(event.lines) +
               (event.lines == 1 ? " unreadable line" : " unreadable lines") + " set aside in " +
               path;
    case KeptTapeNotice::FileSetAside:
        return "unreadable tape set aside as " + path;
    case KeptTapeNotice::NewerFileSetAside:
        return "tape of a newer version set aside as " + path;
    case KeptTapeNotice::SetAsideFailed:
        return "damaged tape " + path + " could not be set aside: " + event.reason + "; not kept";
    case KeptTapeNotice::Unreadable:
        return "tape " + path + " cannot be read: " + event.reason + "; not kept";
    case KeptTapeNotice::NotAFile:
        return path + " is not a file; not kept";
    case KeptTapeNotice::NoFolder:
        return "no folder for the user's data; not kept";
    case KeptTapeNotice::WriteFailed:
        return "cannot keep the tape in " + path + ": " + event.reason +
               "; its lines wait for the next key";
    case KeptTapeNotice::WritingAgain:
        return "keeping the tape in " + path + " again";
    }
    return {};
}

// Length of the valid UTF-8 sequence at the start of text, or 0.
std::size_t utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xE  ? 3
                               : lead >> 3 == 0x1E ? 4
                                                   : 0;
    if (length == 0 || length > text.size())
        return 0;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (byte(i) >> 6 != 0x2)
            return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// A word from the command line or the input, safe to print on a terminal and in a line of
// tab-separated fields: control characters (C0, DEL and C1), the backslash and bytes that are
// not UTF-8 are escaped. At most `longest` characters are kept, never half of one.
// A word as the terminal shows it safely; a path keeps its backslashes as Windows writes them.
std::string printable(std::string_view word, std::size_t longest = std::string_view::npos,
                      bool path = false) {
    std::string text;
    std::size_t characters = 0;
    while (!word.empty() && characters < longest) {
        const std::size_t length = utf8Length(word);
        const unsigned char c = static_cast<unsigned char>(word.front());
        char escaped[8];
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\t') {
            text += "\\t";
        } else if (c == '\\' && !path) {
            text += "\\\\";
        } else if (length == 0 || c < 0x20 || c == 0x7F) {
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        } else if (c == 0xC2 && static_cast<unsigned char>(word[1]) < 0xA0) {
            // U+0080 to U+009F, whose second byte is the code itself: terminals obey some
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned char>(word[1]));
            text += escaped;
        } else {
            text.append(word.substr(0, length));
        }
        word.remove_prefix(std::max<std::size_t>(length, 1));
        ++characters;
    }
    return word.empty() ? text : text + "...";
}

// Error messages quote a bad word cut to this many characters.
constexpr std::size_t QuotedCharacters = 40;

bool writeFailed = false;

void print(std::string_view a, std::string_view b, std::string_view c) {
    std::string line;
    line.reserve(a.size() + b.size() + c.size() + 3);
    line.append(a).append("\t").append(b).append("\t").append(c).append("\n");
    if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size())
        writeFailed = true;
}

// An ISO 8601 time with its offset, as the CSV writes it: 2026-12-13T10:15:30+01:00.
std::optional<TapeTime> timeNamed(const std::string& text) {
    int year = 0, hour = 0, minute = 0, second = 0, offsetHours = 0, offsetMinutes = 0;
    unsigned month = 0, day = 0;
    char sign = 0;
    int length = 0;
    if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%c%2d:%2d%n", &year, &month, &day, &hour,
                    &minute, &second, &sign, &offsetHours, &offsetMinutes, &length) != 9 ||
        static_cast<std::size_t>(length) != text.size() || (sign != '+' && sign != '-') ||
        hour > 23 || minute > 59 || second > 59 || offsetMinutes > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    if (!date.ok())
        return std::nullopt;
    const std::int32_t offset = (sign == '-' ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
    const TapeTime time{std::chrono::sys_days{date}.time_since_epoch().count() * 86'400LL +
                            hour * 3600 + minute * 60 + second - offset,
                        offset};
    if (!isTapeTime(time) || isoText(time) != text)
        return std::nullopt;
    return time;
}

int fail(const std::string& message) {
    std::fflush(stdout);
    std::cerr << "tarvenzo-keys: " << message << '\n';
    return UsageError;
}

// The exit status once everything is written: a full disk or a closed pipe is a failure.
int finish() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || writeFailed) {
        std::cerr << "tarvenzo-keys: cannot write the output: " << std::strerror(errno) << '\n';
        return WriteError;
    }
    return 0;
}

std::string validKeys() {
    std::string list;
    for (const KeyInfo& key : KeyTable)
        list.append(list.empty() ? "" : " ").append(key.caption);
    return list.append(" ")
        .append(BackspaceWord)
        .append(" ")
        .append(PasteWord)
        .append("TEXT ")
        .append(ToWord)
        .append("CODE");
}

std::string validCurrencies() {
    std::string list;
    for (const CurrencyInfo& info : CurrencyTable)
        list.append(list.empty() ? "" : " ").append(info.code);
    return list;
}

// The usage's table of currencies: "  DEM  1.95583   0.01  German mark".
std::string currencyList() {
    std::string list;
    for (const CurrencyInfo& info : CurrencyTable) {
        std::string rate(info.rate);
        rate.resize(std::max<std::size_t>(rate.size(), 9), ' ');
        list.append("  ").append(info.code).append("  ").append(rate).append(
            info.decimals == 0 ? "1     " : "0.01  ");
        list.append(info.englishName).append("\n");
    }
    return list;
}

std::optional<Currency> currencyNamed(std::string_view code, std::string& error) {
    const std::optional<Currency> currency = currencyOfCode(code);
    if (!currency)
        error = "unknown currency '" + printable(code, QuotedCharacters) +
                "'; currencies are: " + validCurrencies();
    return currency;
}

std::string validLocales() {
    std::string list;
    for (const std::string& name : knownRegionNames())
        list.append(list.empty() ? "" : " ").append(name);
    return list;
}

} // namespace

#ifdef _WIN32
// Windows hands the words over as UTF-16, and would turn "\n" into "\r\n": the words become
// UTF-8 and the streams bytes, as on Linux.
int run(int argc, char** argv);

int wmain(int argc, wchar_t** wideArgs) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i)
        words.push_back(toUtf8(wideArgs[i]));
    std::vector<char*> args;
    for (std::string& word : words)
        args.push_back(word.data());
    return run(argc, args.data());
}

int run(int argc, char** argv) {
#else
int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN); // a closed pipe is reported as a failed write
    std::signal(SIGXFSZ, SIG_IGN); // a tape at the file-size limit, as a full disk
#endif
    std::optional<Region> region;
    Currency currency = DefaultCurrency;
    bool finalOnly = false;
    bool tape = false;
    bool keep = false;
    std::string csvFile;
    std::optional<TapeTime> time;
    std::vector<std::string> keys;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--final") {
            finalOnly = true;
        } else if (arg == "--tape") {
            tape = true;
        } else if (arg == "--keep") {
            keep = true;
        } else if (arg == "--csv") {
            if (i + 1 == argc)
                return fail("--csv needs a file name");
            csvFile = argv[++i];
        } else if (arg == "--time") {
            if (i + 1 == argc)
                return fail("--time needs a time, such as 2026-12-13T10:15:30+01:00");
            time = timeNamed(argv[++i]);
            if (!time)
                return fail("bad time '" + printable(argv[i], QuotedCharacters) +
                            "'; write it as 2026-12-13T10:15:30+01:00");
        } else if (arg == "--locale" || arg.starts_with("--locale=")) {
            std::string name;
            if (arg == "--locale") {
                if (i + 1 == argc)
                    return fail("--locale needs a name, such as it_IT");
                name = argv[++i];
            } else {
                name = arg.substr(std::string("--locale=").size());
            }
            region = regionNamed(name);
            if (!region)
                return fail("unknown locale '" + printable(name, QuotedCharacters) +
                            "'; known locales: " + validLocales());
        } else if (arg == "--currency" || arg.starts_with("--currency=")) {
            std::string code;
            if (arg == "--currency") {
                if (i + 1 == argc)
                    return fail("--currency needs a code, such as DEM; currencies are: " +
                                validCurrencies());
                code = argv[++i];
            } else {
                code = arg.substr(std::string("--currency=").size());
            }
            std::string error;
            const std::optional<Currency> named = currencyNamed(code, error);
            if (!named)
                return fail(error);
            currency = *named;
        } else if (arg == "--version") {
            std::cout << "tarvenzo-keys " TARVENZO_VERSION "\n";
            return finish();
        } else if (arg == "--help") {
            std::cout << Usage << currencyList();
            return finish();
        } else if (arg.starts_with("--")) {
            return fail("unknown option '" + printable(arg, QuotedCharacters) +
                        "'; options are --locale NAME, --currency CODE, --final, --tape, --keep, "
                        "--csv FILE, "
                        "--time TIME, --help, --version");
        } else {
            keys.push_back(arg);
        }
    }
    const bool fromInput = keys.empty();

    CalculatorCore core(region ? *region : systemRegion());
    core.setCurrency(currency); // never the window's remembered one: the same keys, the same lines
    if (time)
        core.setClock([&] { return *time; });
    const auto words = [](Warning warning) -> std::string {
        return warning == Warning::DivideByZero ? "Can't divide by zero" : "Number too large";
    };
    const auto tell = [&](const std::vector<KeptTapeEvent>& events) {
        for (const KeptTapeEvent& event : events)
            print("!", "Tape", keptTapeWords(event));
    };
    // What a step did, once it is over: its tape lines, what keeping them met, its warning.
    const auto show = [&](const StepResult& result) {
        if (tape)
            for (std::size_t index = core.tapeSize() - std::min(result.newLines, core.tapeSize());
                 index < core.tapeSize(); ++index)
                print("#", "Tape", core.tapeLineText(index, words));
        tell(result.events);
        for (const Warning warning : result.warnings)
            print("!", "Calculator", words(warning));
    };
    if (tape || keep || !csvFile.empty())
        core.recordTape();
    if (keep) { // the same store, place, lock and setting as the window's
        core.keepTapeIn(keptTapeFolder());
        tell(core.loadTape());
    }

    std::string last = "Load";
    if (!finalOnly)
        print(last, core.readout(), core.conversionText());

    std::ios::sync_with_stdio(false);
    if (fromInput && std::cin.peek() == static_cast<unsigned char>(ByteOrderMark[0])) {
        std::string mark(ByteOrderMark.size(), '\0');
        std::cin.read(mark.data(), static_cast<std::streamsize>(mark.size()));
        if (mark != ByteOrderMark)
            return fail("standard input starts with '" + printable(mark, QuotedCharacters) +
                        "', not a key");
    }
    std::size_t next = 0;
    std::string word;
    while (fromInput ? static_cast<bool>(std::cin >> word) : next < keys.size()) {
        if (!fromInput)
            word = keys[next++];
        if (word == BackspaceWord) {
            show(core.backspace());
        } else if (word.starts_with(PasteWord)) {
            const StepResult result = core.paste(std::string_view(word).substr(PasteWord.size()));
            if (!result.taken())
                print("!", "Paste", "refused");
            show(result);
        } else if (word.starts_with(ToWord)) {
            std::string error;
            const std::optional<Currency> target =
                currencyNamed(std::string_view(word).substr(ToWord.size()), error);
            if (!target)
                return fail(error);
            show(core.convertTo(*target));
        } else if (const KeyInfo* key = findKey(word)) {
            const StepResult result = core.press(*key);
            if (!result.taken())
                print("!", "Digit", "refused");
            show(result);
        } else {
            return fail("unknown key '" + printable(word, QuotedCharacters) +
                        "'; keys are: " + validKeys());
        }
        last = printable(word);
        if (!finalOnly)
            print(last, core.readout(), core.conversionText());
        if (writeFailed)
            break;
    }
    if (fromInput && std::cin.bad()) { // a read error is not the end of the keys
        const int error = errno;
        std::fflush(stdout);
        std::cerr << "tarvenzo-keys: cannot read the keys from standard input: "
                  << std::strerror(error) << '\n';
        return ReadError;
    }
    if (finalOnly)
        print(last, core.readout(), core.conversionText());
    if (keep) { // a last try for what waits: after this, what could not be written is lost
        tell(core.flushTape());
        if (const std::size_t lost = core.tapeLinesNotKept())
            print("!", "Tape",
                  std::to_string(lost) + (lost == 1 ? " line" : " lines") + " not kept");
    }
    if (!csvFile.empty()) {
        // The region's language: the words the windows write for it.
        const std::string csv =
            core.tapeFile(TapeFileKind::Csv, languageOf(core.regionName()), words);
#ifdef _WIN32
        std::FILE* out = _wfopen(fromUtf8(csvFile).c_str(), L"wb");
#else
        std::FILE* out = std::fopen(csvFile.c_str(), "wb");
#endif
        const bool written = out && std::fwrite(csv.data(), 1, csv.size(), out) == csv.size();
        if (!out || std::fclose(out) != 0 || !written) {
            std::fflush(stdout);
            std::cerr << "tarvenzo-keys: cannot write the tape to '"
                      << printable(csvFile, std::string_view::npos, true)
                      << "': " << std::strerror(errno) << '\n';
            return WriteError;
        }
    }
    return finish();
}
