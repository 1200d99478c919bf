// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tape.h"

#include <string>
#include <string_view>
#include <vector>

// The kept tape's file, one record a line: a tape line, or a mark that clears the tape, removes
// some lines, undoes a clear or a removal, or settles one for good (its window closed). Each
// record names its fields with codes of its own, never an enumerator's position, and ends with a
// checksum of the rest:
//   T4 <TAB> operand <TAB> add <TAB> 12/1 <TAB> 0/1 <TAB> none <TAB> divide-by-zero <TAB> 0
//      <TAB> 1797153330 <TAB> 3600 <TAB> 5f0e2d1c3b4a6979 <TAB> none <TAB> 1a2b3c4d
//   T4 <TAB> clear-tape <TAB> 5f0e…  <TAB> checksum
// A line's last fields: the decimals of an operand as keyed, the moment it was made (seconds
// since 1970 UTC) and the local offset then (seconds east), each "-" when not known, the run of
// the calculator that made it, and a conversion's currency converted from (the field before the
// decimals is the one converted to). T3 had no currency from, and every conversion was between
// lire and euro; T2 had none of the last five fields, T1 wrote positions for codes. A removal
// names each line it removes by the line's key (the checksum of its record as this version
// writes a line) and how many lines of that key follow it on the tape as it stood then:
//   T5 <TAB> remove-lines <TAB> 7c1e… <TAB> 5257dd1a:0,d367efb4:1 <TAB> checksum
struct RemovedLine {
    std::string key;      // lineKey of the line
    std::size_t rank = 0; // lines of the same key after it

    friend bool operator==(const RemovedLine&, const RemovedLine&) = default;
};

struct TapeRecord {
    enum class Type { Line, ClearTape, UndoClear, Settled, RemoveLines };
    Type type = Type::Line;
    TapeLine line;  // Line
    std::string id; // the others: which clear or removal they speak of (an undo or a settle
                    // names either)
    std::vector<RemovedLine> removed; // RemoveLines

    static TapeRecord of(TapeLine line) {
        TapeRecord record;
        record.line = std::move(line);
        return record;
    }
    static TapeRecord mark(Type type, std::string id) {
        TapeRecord record;
        record.type = type;
        record.id = std::move(id);
        return record;
    }

    friend bool operator==(const TapeRecord&, const TapeRecord&) = default;
};

std::string encodeRecord(const TapeRecord& record);
std::string encodeLine(const TapeLine& line); // as encodeRecord writes a line's record
// What a removal names a line by: the checksum of encodeLine's record, eight hex digits.
std::string lineKey(const TapeLine& line);

enum class RecordRead {
    Sound, // read, checksum right and every value within the calculator's limits
    Bad,   // damaged, or a value no calculator could have kept
    Newer, // written by a newer Tarvenzo: not ours to read or change
};
// How far a record is read: whole, or only as far as its checksum, version and kind (a line's
// values left out), which is what copying it needs.
enum class ReadDepth { Whole, Kind };
RecordRead decodeRecord(std::string_view text, TapeRecord& record,
                        ReadDepth depth = ReadDepth::Whole);

// A whole file, read back from its end only as far as it must be: the lines shown (those after
// the last clear not undone and not removed, at most `most`, oldest first) and the records that
// must be kept (a clear can be undone until its window settles it, so the lines before it stay
// until then; never more than `most` lines). Only complete lines count: what follows the last line
// end is a line still being written, or cut short.
struct ReadRecord {
    std::string_view text; // without its line end
    RecordRead read = RecordRead::Bad;
    TapeRecord record; // when Sound
    // No longer needed: a line removed for good (its removal settled), or a removal settled or
    // undone.
    bool dropped = false;
};
struct ReadTape {
    std::vector<TapeLine> lines;  // shown
    std::size_t records = 0;      // in the whole file
    std::size_t firstKept = 0;    // records before this one are neither shown nor needed
    std::vector<ReadRecord> kept; // the records from firstKept on, each read
    bool newer = false;           // a record of a newer version, anywhere
    bool soundFound = false;      // among those read
};
ReadTape readTape(std::string_view content, std::size_t most, ReadDepth depth = ReadDepth::Whole);
