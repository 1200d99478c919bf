// SPDX-License-Identifier: GPL-3.0-or-later
// The kept tape's file: every sound line survives a torn line, bad lines, a full disk, two
// writers at once, kills at any moment, clears and their undo; links, FIFOs and permissions are
// met safely; the committed files of each format keep loading.

#include "calculatorcore.h"
#include "exactliteral.h"
#include "regionstyle.h"
#include "tapekeeper.h"
#include "tapestore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Builds an Add operand whose amount is the whole number n. The tests tell lines apart by this
// number alone. No time or session is set, so two calls with the same n give equal lines.
TapeLine operand(int n) {
    return {.kind = TapeKind::Operand, .operation = Operation::Add, .amount = ExactNumber(n)};
}

// Reads n back as the numerator of the amount. For lines made by operand() the amount is whole, so
// operand(7) gives 7. The narrowing to int assumes the small values these tests use.
int numberOf(const TapeLine& line) {
    return static_cast<int>(toInt64(numeratorOf(line.amount)));
}

// Maps lines to their numbers in order, so a tape's contents can be compared with a plain list
// such as {1, 2, 4}.
std::vector<int> numbers(const std::vector<TapeLine>& lines) {
    std::vector<int> found;
    for (const TapeLine& line : lines)
        found.push_back(numberOf(line));
    return found;
}

// A record's text with its CRC-32 (the zlib one) appended, computed here bit by bit.
std::string sealed(std::string_view body) {
    // The register starts at all ones, each byte is XORed in and shifted out one bit at a time,
    // and the result is complemented. For "123456789" this gives the well-known check value
    // cbf43926, so sealed("123456789") is "123456789\tcbf43926".
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : body) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    // %08x always yields eight lowercase hex digits, zero-padded, which fit in 16 bytes with the
    // terminator. Case matters: the decoder rejects an uppercase tag in a removal list.
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(~crc));
    return std::string(body) + "\t" + text;
}

// Gives exactly the bytes one line takes in tape.txt, newline included. The tests use it to build
// files by hand and to compare the store's output byte for byte.
std::string recordText(const TapeLine& line) {
    return encodeRecord(TapeRecord::of(line)) + "\n";
}

// A store's folder of its own.
class TapeStoreTest : public testing::Test {
protected:
    // The random suffix keeps concurrent runs apart. Anything left over from an earlier run with
    // the same name is removed. The folder is not created here: write() makes it, or the store
    // does.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tarvenzo-store-" + std::to_string(std::random_device()()));
        fs::remove_all(folder);
    }
    // Owner rights come back first because some tests leave the folder read-and-exec only, and
    // remove_all could not empty it then. The error_code overloads keep teardown from throwing.
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }
    // Reads the whole file in binary mode. A missing file gives an empty string.
    static std::string bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Binary mode and a length-carrying std::string keep NUL bytes and line ends exactly as given.
    // The file is overwritten, not appended to.
    void write(const std::string& content) const {
        fs::create_directories(folder);
        std::ofstream(folder / "tape.txt", std::ios::binary) << content;
    }
    // Lists the files the store has moved aside, found by their "tape-damaged-" prefix.
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("tape-damaged-"))
                found.push_back(entry.path());
        return found;
    }
    // Reads the tape as a restart would: a fresh store with the same cap. Any notice while
    // reloading fails the test, so reload() also proves the file holds no bad lines.
    std::vector<int> reload(std::size_t most = MostTapeLines) const {
        TapeStore store(folder, most);
        const TapeStore::Loaded loaded = store.load();
        EXPECT_TRUE(loaded.events.empty());
        return numbers(loaded.lines);
    }
    // A separate folder for each test, shared by every store, keeper and forked child the test
    // makes.
    fs::path folder;
};

// The lines cover each kind, a long repeating fraction, a negative amount with keyed decimals, a
// negative offset that is not a whole hour, and a full 64-bit session. All must come back equal,
// field for field.
TEST_F(TapeStoreTest, ARestartKeepsEveryLineExactly) {
    const std::vector<TapeLine> lines = {
        operand(12),
        {.kind = TapeKind::Result, .amount = exactLiteral("0.3333333333333333333333333")},
        {.kind = TapeKind::Conversion,
         .amount = ExactNumber(1000),
         .converted = exactLiteral("0.52"),
         .target = Currency::EUR,
         .source = Currency::ITL},
        {.kind = TapeKind::Warning, .warning = Warning::TooLarge},
        {.kind = TapeKind::Clear},
        {.kind = TapeKind::Operand,
         .operation = Operation::Subtract,
         .amount = exactLiteral("-1234.50"),
         .keyedDecimals = 2,
         .made = TapeTime{1'797'153'330, -9000},
         .session = 0xfedcba9876543210u},
    };
    // append returns a notice only when something goes wrong, so ASSERT_FALSE means the line was
    // written.
    TapeStore store(folder);
    for (const TapeLine& line : lines)
        ASSERT_FALSE(store.append(line));
    // A second store instance reads the file, so the lines cannot come from anything the writing
    // store holds in memory.
    const TapeStore::Loaded loaded = TapeStore(folder).load();
    EXPECT_TRUE(loaded.events.empty());
    EXPECT_EQ(loaded.lines, lines);
}

// Files as earlier Tarvenzos wrote them, committed: they must always load to these lines.
TEST_F(TapeStoreTest, EveryFormatEverWrittenStillLoads) {
    // Lines shared by several golden files, so each file's expectation states only what is new in
    // it.
    const TapeLine add12 = operand(12);
    const TapeLine equals3 = {
        .kind = TapeKind::Operand, .operation = Operation::Equals, .amount = ExactNumber(3)};
    const TapeLine result15 = {.kind = TapeKind::Result, .amount = ExactNumber(15)};
    const TapeLine toEuro = {.kind = TapeKind::Conversion,
                             .amount = ExactNumber(15),
                             .converted = exactLiteral("0.01"),
                             .target = Currency::EUR,
                             .source = Currency::ITL};
    // Keyed by the committed file's name. std::map visits the files in name order, v1 to v5.
    const std::map<std::string, std::vector<TapeLine>> golden = {
        {"tape-v1.txt",
         {add12,
          equals3,
          result15,
          toEuro,
          {.kind = TapeKind::Warning},
          {.kind = TapeKind::Clear},
          {.kind = TapeKind::ClearEntry, .warning = Warning::TooLarge}}},
        {"tape-v2.txt",
         {add12,
          equals3,
          result15,
          toEuro,
          {.kind = TapeKind::Operand,
           .operation = Operation::Subtract,
           .amount = ExactNumber(-1) / ExactNumber(3)},
          {.kind = TapeKind::Conversion,
           .amount = exactLiteral("0.5"),
           .converted = ExactNumber(968),
           .target = Currency::ITL,
           .source = Currency::EUR},
          {.kind = TapeKind::Warning, .warning = Warning::TooLarge},
          {.kind = TapeKind::ClearEntry}}},
        {"tape-v3.txt",
         {{.kind = TapeKind::Operand,
           .operation = Operation::Add,
           .amount = ExactNumber(12),
           .keyedDecimals = 0,
           .made = TapeTime{1'797'153'330, 3600},
           .session = 0x5f0e2d1c3b4a6979u},
          {.kind = TapeKind::Operand,
           .operation = Operation::Equals,
           .amount = ExactNumber(3),
           .keyedDecimals = 0,
           .made = TapeTime{1'797'153'331, 3600},
           .session = 0x5f0e2d1c3b4a6979u},
          {.kind = TapeKind::Result,
           .amount = ExactNumber(15),
           .made = TapeTime{1'797'153'331, 3600},
           .session = 0x5f0e2d1c3b4a6979u},
          {.kind = TapeKind::Conversion,
           .amount = ExactNumber(15),
           .converted = exactLiteral("0.01"),
           .target = Currency::EUR,
           .source = Currency::ITL,
           .made = TapeTime{1'797'153'335, 3600},
           .session = 0x5f0e2d1c3b4a6979u},
          {.kind = TapeKind::Operand,
           .operation = Operation::Subtract,
           .amount = exactLiteral("1234.505"),
           .keyedDecimals = 3,
           .made = TapeTime{1'797'203'100, -18000},
           .session = 0x00c0ffee12345679u},
          {.kind = TapeKind::Operand,
           .operation = Operation::Percent,
           .amount = ExactNumber(-1) / ExactNumber(3),
           .made = TapeTime{1'797'203'101, -18000},
           .session = 0x00c0ffee12345679u},
          {.kind = TapeKind::Warning,
           .warning = Warning::TooLarge,
           .made = TapeTime{1'797'203'102, -18000},
           .session = 0x00c0ffee12345679u},
          {.kind = TapeKind::ClearEntry}}},
        // Conversions name both currencies: marks to euro and to francs, euro to drachmas.
        {"tape-v4.txt",
         {{.kind = TapeKind::Conversion,
           .amount = ExactNumber(100),
           .converted = exactLiteral("51.13"),
           .target = Currency::EUR,
           .source = Currency::DEM,
           .made = TapeTime{1'797'240'000, 3600},
           .session = 0x0123456789abcdefu},
          {.kind = TapeKind::Conversion,
           .amount = ExactNumber(100),
           .converted = exactLiteral("335.39"),
           .target = Currency::FRF,
           .source = Currency::DEM,
           .made = TapeTime{1'797'240'001, 3600},
           .session = 0x0123456789abcdefu},
          {.kind = TapeKind::Conversion,
           .amount = ExactNumber(1),
           .converted = ExactNumber(341),
           .target = Currency::GRD,
           .source = Currency::EUR,
           .made = TapeTime{1'797'240'002, 3600},
           .session = 0x0123456789abcdefu},
          {.kind = TapeKind::Conversion,
           .amount = ExactNumber(15),
           .converted = exactLiteral("0.01"),
           .target = Currency::EUR,
           .source = Currency::ITL,
           .made = TapeTime{1'797'240'003, 3600},
           .session = 0x0123456789abcdefu},
          {.kind = TapeKind::Operand,
           .operation = Operation::Add,
           .amount = ExactNumber(12),
           .keyedDecimals = 0,
           .made = TapeTime{1'797'240'004, 3600},
           .session = 0x0123456789abcdefu}}},
        {"tape-v5.txt", // a removal of "3 ="
         {{.kind = TapeKind::Operand,
           .operation = Operation::Add,
           .amount = ExactNumber(12),
           .keyedDecimals = 0,
           .made = TapeTime{1'797'153'330, 3600},
           .session = 0x5f0e2d1c3b4a6979u},
          {.kind = TapeKind::Result,
           .amount = ExactNumber(15),
           .made = TapeTime{1'797'153'331, 3600},
           .session = 0x5f0e2d1c3b4a6979u}}},
    };
    // The folder is emptied each round so no file or set-aside copy from the previous format is
    // carried over. SCOPED_TRACE names the failing file.
    for (const auto& [name, lines] : golden) {
        SCOPED_TRACE(name);
        fs::remove_all(folder);
        write(bytes(fs::path(TARVENZO_TEST_DATA) / name));
        const TapeStore::Loaded loaded = TapeStore(folder).load();
        EXPECT_TRUE(loaded.events.empty());
        EXPECT_EQ(loaded.lines, lines);
    }
}

TEST_F(TapeStoreTest, ALineCutShortIsCutOffBeforeTheNextIsAppended) {
    const std::string whole = recordText(operand(1)) + recordText(operand(2));
    write(whole + recordText(operand(3)).substr(0, 9));
    TapeStore store(folder);
    EXPECT_EQ(numbers(store.load().lines), (std::vector<int>{1, 2}));
    ASSERT_FALSE(store.append(operand(4)));
    EXPECT_EQ(bytes(folder / "tape.txt"), whole + recordText(operand(4)));
    EXPECT_EQ(reload(), (std::vector<int>{1, 2, 4}));
}

// An editor or a copy that drops the file's last line end loses no line: a last line that reads
// whole is kept and ended before the next.
TEST_F(TapeStoreTest, AWholeLastLineWithoutItsLineEndIsKept) {
    // Only the final '\n' is removed. The store must add it back before the next record, or
    // records 2 and 3 would run together.
    const std::string whole = recordText(operand(1)) + recordText(operand(2));
    write(whole.substr(0, whole.size() - 1));
    TapeStore store(folder);
    EXPECT_EQ(numbers(store.load().lines), (std::vector<int>{1, 2}));
    EXPECT_TRUE(store.load().events.empty());
    ASSERT_FALSE(store.append(operand(3)));
    EXPECT_EQ(bytes(folder / "tape.txt"), whole + recordText(operand(3)));
    EXPECT_EQ(reload(), (std::vector<int>{1, 2, 3}));
}

// One damaged file and what loading it must give. linesSetAside 0 means the whole file was moved
// rather than some of its lines.
struct DamageRow {
    const char* name;
    std::string content;
    KeptTapeNotice notice;
    std::vector<int> kept;
    std::size_t linesSetAside;
};

TEST_F(TapeStoreTest, OnlyWhatCannotBeReadIsSetAside) {
    // One digit of the second record's amount is altered without resealing, so its checksum no
    // longer matches. The other records stay sound.
    const std::string one = recordText(operand(1)), two = recordText(operand(2));
    std::string changed = two;
    changed[changed.find("2/1")] = '7';
    // Damage confined to lines sets aside just those lines, one here, and keeps the rest. Damage
    // to the file as a whole sets all of it aside and keeps nothing. That covers binary bytes, a
    // record tagged with a later version (even with a sound line after it), and a file over
    // MostTapeFileBytes.
    const DamageRow rows[] = {
        {"a changed line among good ones",
         one + changed + one,
         KeptTapeNotice::LinesSetAside,
         {1, 1},
         1},
        {"a line of another program",
         one + "hello\n" + two,
         KeptTapeNotice::LinesSetAside,
         {1, 2},
         1},
        {"binary",
         std::string("\0\x01\xFF\xFE garbage\n", 14),
         KeptTapeNotice::FileSetAside,
         {},
         0},
        {"a newer version", "T9\tsomething new\n" + one, KeptTapeNotice::NewerFileSetAside, {}, 0},
        {"too large to read",
         std::string(MostTapeFileBytes + 1, '\n'),
         KeptTapeNotice::FileSetAside,
         {},
         0},
    };
    // Each row must give exactly one notice, exactly one set-aside file at the path named in it,
    // and the same bytes in it when the whole file moved. The store must stay usable, and a later
    // append must land after the lines kept.
    for (const DamageRow& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(folder);
        write(row.content);
        TapeStore store(folder);
        const TapeStore::Loaded loaded = store.load();
        EXPECT_EQ(numbers(loaded.lines), row.kept);
        ASSERT_EQ(loaded.events.size(), 1u);
        EXPECT_EQ(loaded.events[0].notice, row.notice);
        EXPECT_EQ(loaded.events[0].lines, row.linesSetAside);
        ASSERT_EQ(setAside(), std::vector<fs::path>{loaded.events[0].path});
        if (row.linesSetAside == 0) { // moved whole and untouched
            EXPECT_EQ(bytes(loaded.events[0].path), row.content);
        }
        EXPECT_TRUE(store.usable());
        ASSERT_FALSE(store.append(operand(9)));
        std::vector<int> expected = row.kept;
        expected.push_back(9);
        EXPECT_EQ(reload(), expected); // told once: the bad lines are gone from the tape
    }
}

// Two damaged files set aside back to back must get different names. Their contents differ
// (operand 0 against 1, "damage 0" against "damage 1"), so unequal bytes prove neither copy
// overwrote the other.
TEST_F(TapeStoreTest, TwoSetAsidesInOneSecondKeepBoth) {
    for (int i = 0; i < 2; ++i) {
        write(recordText(operand(i)) + "damage " + std::to_string(i) + "\n");
        ASSERT_EQ(TapeStore(folder).load().events.size(), 1u);
    }
    ASSERT_EQ(setAside().size(), 2u);
    EXPECT_NE(bytes(setAside()[0]), bytes(setAside()[1]));
}

// Lines whose checksum is right but whose values no calculator could have kept.
TEST_F(TapeStoreTest, ValuesBeyondTheCalculatorsLimitsAreBadLines) {
    // Each line below gets a correct checksum from encodeRecord, so only the value checks in
    // decodeRecord can reject it. They include a huge amount, a conversion with no currencies, a
    // tiny amount, more decimals than were keyed, a result that claims keyed decimals, an offset
    // with a stray second, an offset too far from UTC, and a time before the epoch.
    TapeLine huge = operand(1);
    huge.amount = scaledByPowerOfTen(ExactNumber(1), 3999);
    TapeLine nowhere = {.kind = TapeKind::Conversion, .amount = ExactNumber(5)};
    TapeLine tiny = operand(1);
    tiny.amount = scaledByPowerOfTen(ExactNumber(1), -1200);
    TapeLine moreDecimals = operand(1);
    moreDecimals.amount = exactLiteral("1.25");
    moreDecimals.keyedDecimals = 1;
    TapeLine keyedResult = {.kind = TapeKind::Result, .keyedDecimals = 0};
    TapeLine oddOffset = operand(1);
    oddOffset.made = TapeTime{1'797'153'330, 3601};
    TapeLine farOffset = operand(1);
    farOffset.made = TapeTime{1'797'153'330, 19 * 3600};
    TapeLine beforeTime = operand(1);
    beforeTime.made = TapeTime{-1, 0};
    for (const TapeLine& line :
         {huge, nowhere, tiny, moreDecimals, keyedResult, oddOffset, farOffset, beforeTime}) {
        TapeRecord read;
        EXPECT_EQ(decodeRecord(encodeRecord(TapeRecord::of(line)), read), RecordRead::Bad);
    }
}

TEST_F(TapeStoreTest, TheFileHoldsTheNewestLinesAndNoMore) {
    TapeStore store(folder, 100);
    for (int i = 0; i < 1000; ++i)
        ASSERT_FALSE(store.append(operand(i)));
    const std::vector<int> kept = reload(100);
    ASSERT_EQ(kept.size(), 100u);
    EXPECT_EQ(kept.front(), 900);
    EXPECT_EQ(kept.back(), 999);
    EXPECT_LE(std::count(std::istreambuf_iterator<char>(std::ifstream(folder / "tape.txt").rdbuf()),
                         {}, '\n'),
              150);
}

// A clear hides the lines before it at once; undone, they are back; settled (its window
// closed), they leave the file. Another window's lines after the clear stay.
TEST_F(TapeStoreTest, AClearCanBeUndoneUntilItIsSettled) {
    TapeStore first(folder), second(folder);
    first.append(operand(1));
    second.append(operand(2));
    first.clear("c1");
    second.append(operand(3));
    EXPECT_EQ(reload(), (std::vector<int>{3}));
    first.undoClear("c1");
    EXPECT_EQ(reload(), (std::vector<int>{1, 2, 3}));
    first.clear("c2");
    second.append(operand(4));
    EXPECT_EQ(reload(), (std::vector<int>{4}));
    first.settle("c2");
    EXPECT_EQ(reload(), (std::vector<int>{4}));
    EXPECT_EQ(std::count(std::istreambuf_iterator<char>(std::ifstream(folder / "tape.txt").rdbuf()),
                         {}, '\n'),
              1);
}

TEST_F(TapeStoreTest, RemovedLinesLeaveTheFileOnceSettledAndComeBackIfUndone) {
    {
        TapeKeeper keeper(folder);
        Tape tape;
        keeper.load(tape);
        for (int n : {1, 2, 3, 4}) {
            tape.add(operand(n));
            keeper.keep(tape.lines().back());
        }
        TapeStore other(folder);
        other.append(operand(9)); // another window's line between
        keeper.remove(tape, {1, 2});
        EXPECT_EQ(reload(), (std::vector<int>{1, 4, 9}));
        keeper.undoClear(tape);
        EXPECT_EQ(reload(), (std::vector<int>{1, 2, 3, 4, 9}));
        keeper.remove(tape, {0});
        EXPECT_EQ(reload(), (std::vector<int>{2, 3, 4, 9}));
    } // the removal holds for good: its line and its record leave the file
    EXPECT_EQ(reload(), (std::vector<int>{2, 3, 4, 9}));
    const std::string kept = bytes(folder / "tape.txt");
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 4);
    EXPECT_EQ(kept.find("T5"), std::string::npos);
}

// Lines alike in every field (the same step in the same second): the one chosen goes, in the
// file as on the tape, whatever was removed before or after it.
TEST_F(TapeStoreTest, OfLinesAlikeTheOneChosenIsRemoved) {
    // All four Clear lines share one fixed time, so they are identical, as are the two copies of
    // operand 2. Only their positions tell them apart.
    const TapeLine one = {.kind = TapeKind::Clear, .made = TapeTime{1'797'153'330, 3600}};
    const TapeLine two = operand(2);
    // removals are applied in turn, each one's indices counting the tape as the earlier removals
    // left it. For example, {3} then {0} turns C 2 C C 2 C into C 2 C 2 C, then into 2 C 2 C.
    struct Row {
        const char* name;
        std::vector<std::vector<std::size_t>> removals;
        std::vector<int> left; // what remains: 0 for "C", else the operand
    };
    // The tape: C 2 C C 2 C
    const Row rows[] = {
        {"the newest", {{5}}, {0, 2, 0, 0, 2}},
        {"the oldest", {{0}}, {2, 0, 0, 2, 0}},
        {"two in one removal", {{2, 3}}, {0, 2, 2, 0}},
        {"one, then an older one", {{3}, {0}}, {2, 0, 2, 0}},
        {"one, then a newer one", {{0}, {2}}, {2, 0, 2, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(folder);
        TapeKeeper keeper(folder);
        Tape tape;
        keeper.load(tape);
        for (const TapeLine* line : {&one, &two, &one, &one, &two, &one}) {
            tape.add(*line);
            keeper.keep(*line);
        }
        for (const auto& removal : row.removals)
            keeper.remove(tape, removal);
        std::vector<int> left;
        for (const TapeLine& line : tape.lines())
            left.push_back(line.kind == TapeKind::Clear ? 0 : numberOf(line));
        EXPECT_EQ(left, row.left);
        // A fresh store must load exactly what the tape shows. The keeper must therefore remove
        // the chosen record among identical ones, not just the first match.
        TapeStore store(folder);
        std::vector<int> loaded;
        for (const TapeLine& line : store.load().lines)
            loaded.push_back(line.kind == TapeKind::Clear ? 0 : numberOf(line));
        EXPECT_EQ(loaded, row.left);
    }
}

TEST_F(TapeStoreTest, ARemovalRecordIsReadOnlyAsWritten) {
    // A removal record carries its own id and a list of tag:number pairs. It must encode in the
    // field order shown, with fields separated by tabs and pairs by commas, and decode as Sound to
    // an equal record.
    TapeRecord record = TapeRecord::mark(TapeRecord::Type::RemoveLines, "5f0e2d1c3b4a6978");
    record.removed = {{"5257dd1a", 0}, {"d367efb4", 12}};
    const std::string text = encodeRecord(record);
    EXPECT_TRUE(text.starts_with("T5\tremove-lines\t5f0e2d1c3b4a6978\t5257dd1a:0,d367efb4:12\t"));
    TapeRecord read;
    EXPECT_EQ(decodeRecord(text, read), RecordRead::Sound);
    EXPECT_EQ(read, record);
    // Each sealed with a right checksum, so that only what it says is wrong.
    for (const char* bad : {"T5\tremove-lines\tid\t5257dd1a:01", "T5\tremove-lines\tid\t5257DD1A:0",
                            "T5\tremove-lines\tid\t5257dd1a", "T5\tremove-lines\tid\t",
                            "T5\tremove-lines\t\t5257dd1a:0", "T5\tclear-tape\tid",
                            "T5\toperand\tadd\t1/1\t0/1\tnone\tdivide-by-zero"}) {
        // Each text is sealed with a right checksum, so Bad here can come only from its fields.
        // The cases include a leading zero, uppercase hex, a pair with no number, an empty list,
        // an empty id, a stray field and a zero denominator.
        SCOPED_TRACE(bad);
        EXPECT_EQ(decodeRecord(sealed(bad), read), RecordRead::Bad);
    }
    // The smallest well-formed removal reads as Sound. This shows sealed() makes checksums the
    // decoder accepts, so the Bad cases above fail on their fields alone.
    EXPECT_EQ(decodeRecord(sealed("T5\tremove-lines\tid\t5257dd1a:0"), read), RecordRead::Sound);
    // A version tag above the reader's own reads as Newer, not Bad. That difference is what makes
    // loading set the whole file aside as NewerFileSetAside instead of dropping single lines.
    EXPECT_EQ(decodeRecord("T6\tremove-lines\tid\t5257dd1a:0\t00000000", read), RecordRead::Newer);
}

TEST_F(TapeStoreTest, KeepingOffIsOneSettingForEveryWindow) {
    TapeStore first(folder), second(folder);
    ASSERT_FALSE(first.append(operand(1)));
    ASSERT_FALSE(first.setKeeping(false));
    EXPECT_FALSE(fs::exists(folder / "tape.txt"));
    EXPECT_FALSE(second.keeping());
    ASSERT_FALSE(second.append(operand(2))); // not kept, and no error
    EXPECT_FALSE(fs::exists(folder / "tape.txt"));
    ASSERT_FALSE(second.setKeeping(true));
    ASSERT_FALSE(first.append(operand(3)));
    EXPECT_EQ(reload(), (std::vector<int>{3}));
}

// With no folder, loading gives exactly one NoFolder notice. The tape still works in memory: a
// clear of three lines can be undone once, and only once.
TEST_F(TapeStoreTest, AKeeperWithNoFolderSaysSoAndStillUndoesAClear) {
    CalculatorCore core(handMadeRegion("en_US"));
    core.recordTape();
    core.keepTapeIn(std::nullopt);
    const std::vector<KeptTapeEvent> events = core.loadTape();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].notice, KeptTapeNotice::NoFolder);
    core.press(*findKey("1"));
    core.press(*findKey("+"));
    core.press(*findKey("2"));
    core.press(*findKey("="));
    ASSERT_EQ(core.tapeSize(), 3u);
    core.clearTape();
    EXPECT_EQ(core.tapeSize(), 0u);
    core.undoClearTape();
    EXPECT_EQ(core.tapeSize(), 3u);
    EXPECT_FALSE(core.canUndoClear());
}

// keep() is called without load(). The line must still reach the file by the time the keeper is
// destroyed, as a fresh store then reads it.
TEST_F(TapeStoreTest, LinesMadeBeforeTheTapeIsReadAreKeptEvenIfTheWindowClosesFirst) {
    {
        TapeKeeper keeper(folder);
        EXPECT_FALSE(keeper.keep(operand(1)));
    }
    EXPECT_EQ(reload(), (std::vector<int>{1}));
}

#ifndef _WIN32

// Runs `check` in a child process as another user than root (root reads everything): the
// permission cases must be met as a user meets them. The child's exit status is the test's.
template <typename Check> void asUser(const fs::path& folder, Check check) {
    // In the child, root hands the folder to an unprivileged id and drops the group before the
    // user, because once the user is dropped the group can no longer change. Exit 90 marks a
    // failed setup.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0) {
            if (chown(folder.c_str(), 65534, 65534) != 0 || setgid(65534) != 0 ||
                setuid(65534) != 0)
                _exit(90);
        }
        // Assertions in a child process never reach the parent's report, so checks return 0 or 1
        // and the exit status carries the result.
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(TapeStoreTest, PermissionsAreToldTruthfullyAndNothingIsWrittenToADamagedFile) {
    // A damaged tape in a folder that cannot be written: the damage cannot be moved away.
    write(recordText(operand(1)) + "damage\n");
    asUser(folder, [&] {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        TapeStore store(folder);
        const TapeStore::Loaded loaded = store.load();
        const std::string before = bytes(folder / "tape.txt");
        store.append(operand(2));
        const bool right = loaded.events.size() == 1 &&
                           loaded.events[0].notice == KeptTapeNotice::SetAsideFailed &&
                           !store.usable() && numbers(loaded.lines) == std::vector<int>{1} &&
                           bytes(folder / "tape.txt") == before;
        return right ? 0 : 1;
    });
    // A tape that cannot be read is left alone.
    fs::remove_all(folder);
    write(recordText(operand(1)));
    // With a file no one can read, the store must report Unreadable with the system's reason,
    // become unusable, and set nothing aside.
    fs::permissions(folder / "tape.txt", fs::perms::none);
    asUser(folder, [&] {
        TapeStore store(folder);
        const TapeStore::Loaded loaded = store.load();
        store.append(operand(2));
        const bool right =
            loaded.events.size() == 1 && loaded.events[0].notice == KeptTapeNotice::Unreadable &&
            !loaded.events[0].reason.empty() && !store.usable() && setAside().empty();
        return right ? 0 : 1;
    });
    // Read rights come back only for this check, which must find the original single line still
    // there.
    fs::permissions(folder / "tape.txt", fs::perms::owner_read);
    EXPECT_EQ(bytes(folder / "tape.txt"), recordText(operand(1)));
}

// A full disk, as a size limit stands in for it: the user is told once, the lines wait, and
// once there is room they are all written, none twice.
TEST_F(TapeStoreTest, AFullDiskLosesNoLine) {
    Tape tape;
    TapeKeeper keeper(folder);
    keeper.load(tape);
    ASSERT_FALSE(keeper.keep(operand(0)));
    // Room for one more line, not two.
    const auto room = static_cast<rlim_t>(fs::file_size(folder / "tape.txt") +
                                          recordText(operand(1)).size() + 10);
    // SIGXFSZ is ignored so that a write past the limit fails with an error the store can report.
    // Otherwise the signal would end the test process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // The limit is the file's current size plus one record and 10 bytes. operand(1) fits, and
    // operand(2) is the first write refused, which is why told[1] carries the notice.
    rlimit full = before;
    full.rlim_cur = room;
    setrlimit(RLIMIT_FSIZE, &full);
    std::vector<std::optional<KeptTapeEvent>> told;
    for (int i = 1; i <= 5; ++i)
        told.push_back(keeper.keep(operand(i)));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_DFL);
    ASSERT_TRUE(told[1]);
    EXPECT_EQ(told[1]->notice, KeptTapeNotice::WriteFailed);
    EXPECT_FALSE(told[1]->reason.empty());
    EXPECT_FALSE(told[2] || told[3] || told[4]); // told once
    const std::optional<KeptTapeEvent> again = keeper.keep(operand(6));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->notice, KeptTapeNotice::WritingAgain);
    EXPECT_EQ(reload(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

// Two processes append at random, each with its own store on the same file, through dozens of
// compactions and a few clears (each undone): each one's kept lines are the newest it wrote,
// in order, none twice, none missing.
TEST_F(TapeStoreTest, TwoWritersLoseNoLineThroughCompactionsAndClears) {
    // Each writer offsets its numbers by 100000, so n / 100000 names the writer and n % 100000 is
    // its index. The cap of 50 against 1500 lines each forces many compactions.
    constexpr int Lines = 1500, Most = 50;
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            TapeStore store(folder, Most);
            // Seeded by the writer's index, so every run makes the same clears. About one append
            // in 200 is followed by a clear and its immediate undo, with ids unique to writer and
            // index.
            std::mt19937 random(static_cast<unsigned>(writer));
            for (int i = 0; i < Lines; ++i) {
                if (store.append(operand(writer * 100'000 + i)))
                    _exit(1);
                if (random() % 200 == 0) {
                    const std::string id = std::to_string(writer) + "-" + std::to_string(i);
                    if (store.clear(id) || store.undoClear(id))
                        _exit(1);
                }
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::vector<int> kept = reload(Most);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(Most));
    std::map<int, std::vector<int>> byWriter;
    for (int n : kept)
        byWriter[n / 100'000].push_back(n % 100'000);
    // Each writer's share of the last 50 must be the tail of what it wrote, in order. For example,
    // if writer 0 holds 20 lines, they must be 1480 to 1499.
    for (const auto& [writer, mine] : byWriter)
        for (std::size_t i = 0; i < mine.size(); ++i) // the newest it wrote, in a row
            EXPECT_EQ(mine[i], Lines - static_cast<int>(mine.size()) + static_cast<int>(i))
                << "writer " << writer;
}

// A child appends numbered lines as fast as it can, with a small cap so that compactions
// happen too, and is killed at a random moment, a few hundred times: the tape always reads
// back whole, and holds a run of consecutive lines ending at the last one.
TEST_F(TapeStoreTest, AKillAtAnyMomentLosesAtMostTheLineBeingWritten) {
    // The fixed seed makes the kill times repeatable. Delays run from 0 to 3000 microseconds.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delay(0, 3000);
    // next carries the numbering across rounds. Each child continues where the tape left off, so a
    // gap or a step back shows a lost or duplicated line.
    int next = 0;
    for (int round = 0; round < 300; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            TapeStore store(folder, 50);
            // The loop never ends: only the SIGKILL below stops the child, at whatever point of a
            // write or compaction it has reached.
            for (int i = next;; ++i)
                store.append(operand(i));
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::vector<int> kept = reload(50);
        for (std::size_t i = 1; i < kept.size(); ++i)
            ASSERT_EQ(kept[i], kept[i - 1] + 1) << "round " << round;
        // A child killed before writing anything leaves kept.back() + 1 equal to next, which
        // passes. Anything lower means a line that an earlier round had read back is gone.
        if (!kept.empty()) {
            ASSERT_GE(kept.back() + 1, next) << "a completed line was lost";
            next = kept.back() + 1;
        }
    }
}

TEST_F(TapeStoreTest, FilesStayPrivateAndLinksAreMetSafely) {
    fs::create_directories(folder);
    const fs::path victim = folder / "victim.txt";
    std::ofstream(victim) << "not the tape\n";
    // A link planted at tape.txt.new must never be written through: the victim's text must survive
    // every compaction.
    fs::create_symlink(victim, folder / "tape.txt.new"); // planted where a temporary once went
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);
    // The tape itself is a link to another folder. The store must write through it, leave it a
    // link after compacting, and give the target owner-only read and write.
    fs::create_symlink(elsewhere / "tape.txt", folder / "tape.txt"); // kept elsewhere on purpose
    {
        TapeStore store(folder, 10);
        for (int i = 0; i < 40; ++i) // compacts a few times
            ASSERT_FALSE(store.append(operand(i)));
    }
    EXPECT_EQ(bytes(victim), "not the tape\n");
    EXPECT_TRUE(fs::is_symlink(folder / "tape.txt"));
    EXPECT_EQ(reload(10).back(), 39);
    EXPECT_EQ(fs::status(elsewhere / "tape.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    // A folder that does not yet exist, two levels deep, must be created owner-only, with an
    // owner-only tape inside.
    const fs::path fresh = folder / "new" / "tarvenzo";
    TapeStore store(fresh, 10);
    for (int i = 0; i < 40; ++i)
        ASSERT_FALSE(store.append(operand(i)));
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(fresh / "tape.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(TapeStoreTest, AFifoInTheTapesPlaceIsRefusedWithoutBlocking) {
    fs::create_directories(folder);
    ASSERT_EQ(mkfifo((folder / "tape.txt").c_str(), 0600), 0);
    TapeStore store(folder);
    // A FIFO must be reported as NotAFile rather than opened for reading, which would block with
    // no writer at the other end.
    const TapeStore::Loaded loaded = store.load();
    ASSERT_EQ(loaded.events.size(), 1u);
    EXPECT_EQ(loaded.events[0].notice, KeptTapeNotice::NotAFile);
    // A store that has already refused the FIFO while loading returns no notice on append. One
    // that never loaded must find and report it from append alone.
    EXPECT_FALSE(store.append(operand(1))); // nothing written, nothing blocked
    TapeStore fresh(folder);                // never loaded: the append itself refuses it
    EXPECT_TRUE(fresh.append(operand(1)));
}

#endif

} // namespace
