// tarvenzo-keys: presses the calculator's keys without a window and prints both display texts
// after each key, tab-separated, for scripts and tests.

#include "currencyconverter.h"
#include "keypad.h"
#include "presskey.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int UsageError = 2;

void print(std::string_view a, std::string_view b, std::string_view c) {
    std::string line;
    line.reserve(a.size() + b.size() + c.size() + 3);
    line.append(a).append("\t").append(b).append("\t").append(c).append("\n");
    std::fwrite(line.data(), 1, line.size(), stdout);
}

int fail(const std::string& message) {
    std::fflush(stdout);
    std::cerr << "tarvenzo-keys: " << message << '\n';
    return UsageError;
}

std::string validKeys() {
    std::string list;
    for (const KeyInfo& key : KeyTable)
        list.append(list.empty() ? "" : " ").append(key.caption);
    return list;
}

std::string validLocales() {
    std::string list;
    for (const std::string& name : NumberText::knownLocales())
        list.append(list.empty() ? "" : " ").append(name);
    return list;
}

} // namespace

int main(int argc, char** argv) {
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
                return fail("unknown locale '" + name + "'; known locales: " + validLocales());
        } else if (arg == "--help") {
            std::cout << "usage: tarvenzo-keys [--locale NAME] [--final] [KEY ...]\n"
                         "Without KEY, reads keys separated by white space from standard input.\n"
                         "Keys: "
                      << validKeys() << '\n';
            return 0;
        } else if (arg.starts_with("--")) {
            return fail("unknown option '" + arg + "'; options are --locale NAME, --final, --help");
        } else {
            keys.push_back(arg);
        }
    }
    const bool fromInput = keys.empty();

    Keypad keypad(region ? *region : NumberText::system());
    CurrencyConverter converter(keypad);
    keypad.setMessageSink(
        [](std::string_view title, std::string_view text) { print("!", title, text); });
    keypad.Reset();

    std::string last = "Load";
    if (!finalOnly)
        print(last, keypad.Readout, keypad.ConversionLine);

    std::ios::sync_with_stdio(false);
    std::size_t next = 0;
    std::string word;
    while (fromInput ? static_cast<bool>(std::cin >> word) : next < keys.size()) {
        if (!fromInput)
            word = keys[next++];
        const KeyInfo* key = findKey(word);
        if (!key)
            return fail("unknown key '" + word + "'; keys are: " + validKeys());
        pressKey(*key, keypad, converter);
        last = word;
        if (!finalOnly)
            print(last, keypad.Readout, keypad.ConversionLine);
    }
    if (finalOnly)
        print(last, keypad.Readout, keypad.ConversionLine);
    return 0;
}
