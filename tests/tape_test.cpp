// SPDX-License-Identifier: GPL-3.0-or-later
// The tape: the lines key sequences give, kept across restarts, read back after damage, capped,
// and exported.

#include "calculatorcore.h"
#include "exactliteral.h"
#include "regionstyle.h"
#include "tapeexport.h"
#include "tapestore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

std::string words(Warning warning) {
    return warning == Warning::DivideByZero ? "Can't divide by zero" : "Number too large";
}

// A core that keeps its tape, driven by captions separated by blanks.
struct Taped {
    explicit Taped(const char* locale = "en_US") : core(NumberText(handMadeRegion(locale))) {
        core.keepTape();
    }
    Taped& press(const std::string& keys) {
        std::istringstream captions(keys);
        for (std::string caption; captions >> caption;) {
            const KeyInfo* key = findKey(caption);
            EXPECT_NE(key, nullptr) << caption;
            if (key)
                core.press(*key);
        }
        return *this;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> lines;
        for (const TapeLine& line : core.tape().lines())
            lines.push_back(tapeText(line, core.numberText(), words));
        return lines;
    }
    CalculatorCore core;
};

struct TapeRow {
    const char* name;
    const char* keys;
    std::vector<std::string> lines;
};

const TapeRow TapeRows[] = {
    {"a sum and its result", "1 2 + 3 =", {"12 +", "3 =", "= 15"}},
    {"a chain, left to right", "2 X 3 + 4 =", {"2 X", "3 +", "4 =", "= 10"}},
    {"an operator changed records once", "5 + X 2 =", {"5 +", "2 =", "= 10"}},
    {"going on from a result", "1 + 1 = X 3 =", {"1 +", "1 =", "= 2", "3 =", "= 6"}},
    {"a conversion with its rate", "1 0 0 0 Euro", {"L. 1,000 \u2192 \u20AC 0.52 (1,936.27)"}},
    {"a conversion of a number keyed after a result",
     "1 + 1 = 1 0 0 0 Euro",
     {"1 +", "1 =", "= 2", "L. 1,000 \u2192 \u20AC 0.52 (1,936.27)"}},
    {"a conversion finishes the sum first",
     "1 2 + 3 Lire",
     {"12 +", "3 =", "= 15", "\u20AC 15.00 \u2192 L. 29,044 (1,936.27)"}},
    {"percent", "2 0 0 X 1 0 % =", {"200 X", "10 %", "0.1 =", "= 20"}},
    {"clears", "5 CE 3 C", {"CE", "C"}},
    {"division by zero", "5 / 0 =", {"5 /", "0 =", "Can't divide by zero"}},
    {"exact after the display's digits", "1 / 3 =", {"1 /", "3 =", "= 0.333333333333333"}},
};

TEST(Tape, KeySequencesGiveTheirLines) {
    for (const TapeRow& row : TapeRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Taped().press(row.keys).texts(), row.lines);
    }
}

TEST(Tape, LinesKeepExactValuesAndShowInAnyRegion) {
    Taped taped("it_IT");
    taped.press("1 / 3 =");
    const TapeLine& result = taped.core.tape().lines().back();
    EXPECT_EQ(result.amount, exactLiteral("1") / 3);
    EXPECT_EQ(tapeText(result, NumberText(handMadeRegion("de_CH")), words), "= 0.333333333333333");
    EXPECT_EQ(tapeText(result, taped.core.numberText(), words), "= 0,333333333333333");
}

TEST(Tape, NoTapeUnlessAsked) {
    CalculatorCore core(NumberText(handMadeRegion("en_US")));
    core.press(*findKey("5"));
    core.press(*findKey("="));
    EXPECT_TRUE(core.tape().lines().empty());
}

TEST(Tape, ALineReusedIsTheNumberBeingKeyedIn) {
    Taped taped;
    taped.press("1 2 + 3 = C 1 0 0 0 Euro C");
    const auto& lines = taped.core.tape().lines();
    ASSERT_TRUE(taped.core.reuse(lines[2])); // "= 15"
    taped.press("+ 1 =");
    EXPECT_EQ(taped.core.readout(), "16");
    ASSERT_TRUE(taped.core.reuse(lines[4])); // the conversion's € 0.52
    EXPECT_EQ(taped.core.readout(), "0.52");
    EXPECT_FALSE(taped.core.reuse(lines[3])); // "C" has no amount
}

TEST(Tape, KeepsTheNewestLines) {
    Taped taped;
    for (std::size_t i = 0; i < MostTapeLines + 5; ++i)
        taped.press("C");
    taped.press("5 CE");
    EXPECT_EQ(taped.core.tape().lines().size(), MostTapeLines);
    EXPECT_EQ(taped.core.tape().lines().back().kind, TapeKind::ClearEntry);
}

// A store in a fresh folder of its own.
class TapeStoreTest : public testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("tarvenzo-tape-" + std::to_string(std::random_device()()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string bytes(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write(const std::string& content) const {
        fs::create_directories(folder);
        std::ofstream(folder / "tape.txt", std::ios::binary) << content;
    }
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("tape-damaged-"))
                found.push_back(entry.path());
        return found;
    }
    fs::path folder;
};

TEST_F(TapeStoreTest, ARestartKeepsTheTapeByteForByte) {
    Taped first;
    TapeStore store(folder);
    first.core.keepTape([&](const TapeLine& line) { ASSERT_TRUE(store.append(line)); });
    first.press("1 2 + 3 = Euro 1 / 3 = 5 / 0 = C");
    const std::string written = bytes(store.file());

    Taped second;
    TapeStore again(folder);
    const TapeStore::Loaded loaded = again.load();
    ASSERT_FALSE(loaded.setAside);
    second.core.restoreTape(loaded.lines);
    EXPECT_EQ(second.texts(), first.texts());
    EXPECT_TRUE(std::ranges::equal(second.core.tape().lines(), first.core.tape().lines()));
    second.core.keepTape([&](const TapeLine& line) { again.append(line); });
    TapeStore(folder).clear();
    for (const TapeLine& line : loaded.lines)
        again.append(line);
    EXPECT_EQ(bytes(store.file()), written);
}

TEST_F(TapeStoreTest, ALastLineCutShortIsDropped) {
    const std::string line = TapeStore::encode({.kind = TapeKind::Clear}) + "\n";
    write(line + line + line.substr(0, 9));
    const TapeStore::Loaded loaded = TapeStore(folder).load();
    EXPECT_FALSE(loaded.setAside);
    EXPECT_EQ(loaded.lines.size(), 2u);
}

TEST_F(TapeStoreTest, DamagedFilesAreSetAsideAndTheTapeStartsEmpty) {
    const std::string line = TapeStore::encode({.kind = TapeKind::Clear}) + "\n";
    std::string flipped = line;
    flipped[3] = flipped[3] == '4' ? '5' : '4';
    const std::pair<const char*, std::string> cases[] = {
        {"a changed line", line + flipped + line},
        {"binary", std::string("\0\x01\xFF\xFE garbage\n", 14)},
        {"another version", "T9\t1\n"},
        {"huge", std::string(MostTapeFileBytes + 1, 'x')},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(folder);
        write(content);
        const TapeStore::Loaded loaded = TapeStore(folder).load();
        EXPECT_TRUE(loaded.lines.empty());
        ASSERT_TRUE(loaded.setAside);
        EXPECT_EQ(setAside(), std::vector<fs::path>{*loaded.setAside});
        EXPECT_FALSE(fs::exists(folder / "tape.txt"));
        EXPECT_TRUE(TapeStore(folder).append({.kind = TapeKind::Clear})); // and goes on
    }
}

TEST_F(TapeStoreTest, TheFileHoldsTheNewestLinesAndNoMore) {
    TapeStore store(folder, 100);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(store.append(
            {.kind = TapeKind::Operand, .operation = Operation::Add, .amount = ExactNumber(i)}));
    const TapeStore::Loaded loaded = TapeStore(folder, 100).load();
    ASSERT_EQ(loaded.lines.size(), 100u);
    EXPECT_EQ(loaded.lines.front().amount, 900);
    EXPECT_EQ(loaded.lines.back().amount, 999);
    std::ifstream in(folder / "tape.txt");
    const auto lines = std::count(std::istreambuf_iterator<char>(in), {}, '\n');
    EXPECT_LE(lines, 150);
}

// Two windows at once, each with its own store on the same file, taking turns line by line
// through several compactions: the file stays readable, with no line twice and the last one in.
TEST_F(TapeStoreTest, TwoWindowsAtOnceDoNotSpoilTheFile) {
    TapeStore first(folder, 100), second(folder, 100);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE((i % 2 ? second : first)
                        .append({.kind = TapeKind::Operand,
                                 .operation = Operation::Add,
                                 .amount = ExactNumber(i)}));
    const TapeStore::Loaded loaded = TapeStore(folder, 100).load();
    ASSERT_FALSE(loaded.setAside);
    ASSERT_FALSE(loaded.lines.empty());
    EXPECT_EQ(loaded.lines.back().amount, 999);
    std::set<std::string> seen;
    for (const TapeLine& line : loaded.lines)
        EXPECT_TRUE(seen.insert(decimalText(numeratorOf(line.amount))).second);
}

TEST_F(TapeStoreTest, KeepingOffDeletesTheFile) {
    TapeStore store(folder);
    ASSERT_TRUE(store.append({.kind = TapeKind::Clear}));
    EXPECT_TRUE(store.keeping());
    store.setKeeping(false);
    EXPECT_FALSE(fs::exists(store.file()));
    EXPECT_FALSE(TapeStore(folder).keeping());
    store.setKeeping(true);
    EXPECT_TRUE(TapeStore(folder).keeping());
}

#ifndef _WIN32
// A child appends numbered lines as fast as it can, with a small cap so that compactions (a new
// file renamed over the old) happen too, and is killed at a random moment, a few hundred times:
// the tape always reads back, and holds a run of consecutive lines ending at the last one.
TEST_F(TapeStoreTest, AKillAtAnyMomentLosesAtMostTheLineBeingWritten) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delay(0, 3000);
    int next = 0;
    for (int round = 0; round < 300; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            TapeStore store(folder, 50);
            for (int i = next;; ++i)
                store.append({.kind = TapeKind::Operand,
                              .operation = Operation::Add,
                              .amount = ExactNumber(i)});
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const TapeStore::Loaded loaded = TapeStore(folder, 50).load();
        ASSERT_FALSE(loaded.setAside) << "round " << round;
        for (std::size_t i = 1; i < loaded.lines.size(); ++i)
            ASSERT_EQ(loaded.lines[i].amount, loaded.lines[i - 1].amount + 1) << "round " << round;
        if (!loaded.lines.empty()) {
            ASSERT_GE(loaded.lines.back().amount + 1, next) << "a completed line was lost";
            next = static_cast<int>(toInt64(numeratorOf(loaded.lines.back().amount))) + 1;
        }
        fs::remove(folder / "tape.txt.new");
    }
}
#endif

TEST(TapeExport, CsvInEachRegionsStyle) {
    Taped us("en_US");
    us.press("1 2 3 4 . 5 + 1 = 1 0 0 0 Euro");
    EXPECT_EQ(tapeCsv(us.core.tape().lines(), us.core.numberText(), words),
              "\xEF\xBB\xBF"
              "Line,Key,Amount,Converted,Text\r\n"
              "1,+,1234.5,,1234.5 +\r\n"
              "2,=,1,,1 =\r\n"
              "3,=,1235.5,,= 1235.5\r\n"
              "4,Euro,1000,0.52,\"L. 1,000 \u2192 \u20AC 0.52 (1,936.27)\"\r\n");
    Taped italian("it_IT");
    italian.press("1 2 3 4 . 5 X 2 = 5 / 0 =");
    EXPECT_EQ(tapeCsv(italian.core.tape().lines(), italian.core.numberText(), words),
              "\xEF\xBB\xBF"
              "Line;Key;Amount;Converted;Text\r\n"
              "1;X;1234,5;;1234,5 X\r\n"
              "2;=;2;;2 =\r\n"
              "3;=;2469;;= 2469\r\n"
              "4;/;5;;5 /\r\n"
              "5;=;0;;0 =\r\n"
              "6;;;;Can't divide by zero\r\n");
}

TEST(TapeExport, AmountsWithAFiniteFormKeepEveryDigit) {
    const NumberText region(handMadeRegion("en_US"));
    EXPECT_EQ(plainAmount(exactLiteral("123456789012345678901.000000000000000000001"), region),
              "123456789012345678901.000000000000000000001");
    EXPECT_EQ(plainAmount(exactLiteral("-0.05"), region), "-0.05");
    EXPECT_EQ(plainAmount(exactLiteral("1") / 3, region), "0.333333333333333");
}

} // namespace
