// SPDX-License-Identifier: GPL-3.0-or-later
// tarvenzo-keys: presses the calculator's keys without a window and prints both display texts
// after each key, tab-separated, for scripts and tests.

#include "calculatorcore.h"

#include <cerrno>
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
constexpr std::string_view BackspaceWord = "BS";
constexpr std::string_view PasteWord = "Paste:";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

const char* const Usage =
    "usage: tarvenzo-keys [--locale NAME] [--final] [KEY ...]\n"
    "Presses the calculator's keys and prints, tab-separated, each key with the readout and the\n"
    "conversion line after it. Without KEY, reads keys separated by white space from standard\n"
    "input.\n"
    "  --locale NAME  the region: ll_CC, ll_Ssss_CC, ll-CC, C or POSIX, with an optional\n"
    "                 .codeset and @modifier (it_IT.UTF-8); the system's region by default\n"
    "  --final        print only warnings and the last line\n"
    "Keys: the captions 0-9 . + - X / = % CE C Euro Lire; BS presses Backspace; Paste:TEXT\n"
    "pastes TEXT (a refused paste prints !<TAB>Paste<TAB>refused before its line).\n";

// A word from the command line or the input, safe to print: control characters escaped, cut
// to a length that fits a line.
std::string printable(std::string_view word) {
    constexpr std::size_t Longest = 40;
    std::string text;
    for (unsigned char c : word.substr(0, Longest)) {
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\t') {
            text += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        } else {
            text += static_cast<char>(c);
        }
    }
    return word.size() > Longest ? text + "..." : text;
}

bool writeFailed = false;

void print(std::string_view a, std::string_view b, std::string_view c) {
    std::string line;
    line.reserve(a.size() + b.size() + c.size() + 3);
    line.append(a).append("\t").append(b).append("\t").append(c).append("\n");
    if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size())
        writeFailed = true;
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
    return list.append(" ").append(BackspaceWord).append(" ").append(PasteWord).append("TEXT");
}

std::string validLocales() {
    std::string list;
    for (const std::string& name : NumberText::knownLocales())
        list.append(list.empty() ? "" : " ").append(name);
    return list;
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN); // a closed pipe is reported as a failed write
    std::optional<NumberText> region;
    bool finalOnly = false;
    std::vector<std::string> keys;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--final") {
            finalOnly = true;
        } else if (arg == "--locale" || arg.starts_with("--locale=")) {
            std::string name;
            if (arg == "--locale") {
                if (i + 1 == argc)
                    return fail("--locale needs a name, such as it_IT");
                name = argv[++i];
            } else {
                name = arg.substr(std::string("--locale=").size());
            }
            region = NumberText::forLocale(name);
            if (!region)
                return fail("unknown locale '" + printable(name) +
                            "'; known locales: " + validLocales());
        } else if (arg == "--help") {
            std::cout << Usage;
            return finish();
        } else if (arg.starts_with("--")) {
            return fail("unknown option '" + printable(arg) +
                        "'; options are --locale NAME, --final, --help");
        } else {
            keys.push_back(arg);
        }
    }
    const bool fromInput = keys.empty();

    CalculatorCore core(region ? *region : NumberText::system());
    core.setMessageSink(
        [](std::string_view title, std::string_view text) { print("!", title, text); });

    std::string last = "Load";
    if (!finalOnly)
        print(last, core.readout(), core.conversionLine());

    std::ios::sync_with_stdio(false);
    if (fromInput && std::cin.peek() == static_cast<unsigned char>(ByteOrderMark[0])) {
        std::string mark(ByteOrderMark.size(), '\0');
        std::cin.read(mark.data(), static_cast<std::streamsize>(mark.size()));
        if (mark != ByteOrderMark)
            return fail("standard input starts with '" + printable(mark) + "', not a key");
    }
    std::size_t next = 0;
    std::string word;
    while (fromInput ? static_cast<bool>(std::cin >> word) : next < keys.size()) {
        if (!fromInput)
            word = keys[next++];
        if (word == BackspaceWord) {
            core.backspace();
        } else if (word.starts_with(PasteWord)) {
            if (!core.paste(std::string_view(word).substr(PasteWord.size())))
                print("!", "Paste", "refused");
        } else if (const KeyInfo* key = findKey(word)) {
            core.press(*key);
        } else {
            return fail("unknown key '" + printable(word) + "'; keys are: " + validKeys());
        }
        last = word;
        if (!finalOnly)
            print(last, core.readout(), core.conversionLine());
        if (writeFailed)
            break;
    }
    if (finalOnly)
        print(last, core.readout(), core.conversionLine());
    return finish();
}
