// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapeformat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>

namespace {

// Lines and marks are written as the fourth version has them, removals as the fifth.
constexpr std::string_view Version = "T4";
// Only read, never written: a T3 line has T4's fields but the last one, the source currency, which
// the reader derives from the target.
constexpr std::string_view ThirdVersion = "T3"; // before conversions named both currencies
constexpr std::string_view RemovalVersion = "T5";
constexpr std::string_view RemovalCode = "remove-lines";
// T2 lines have seven fields, the same as T1's, but T1 wrote positions in the First lists where T2
// writes codes.
constexpr std::string_view SecondVersion = "T2"; // before lines kept their time
constexpr std::string_view FirstVersion = "T1";
// A kept value's numerator or denominator: a number keyed with every digit allowed has fewer.
constexpr std::uint64_t MostValueBits = 4'096;
// A whole-number field longer than this is refused before any conversion, so a huge field costs no
// big-number work.
constexpr std::size_t LongestField = 4'000;

// An enum value with the fixed text that a file holds for it; codeOf and valueOf look it up either
// way.
template <typename Enum> struct Code {
    Enum value;
    std::string_view text;
};

// The file's codes. A name once written is never changed; new values get new names.
constexpr std::array<Code<TapeKind>, 6> KindCodes{{
    {TapeKind::Operand, "operand"},
    {TapeKind::Result, "result"},
    {TapeKind::Conversion, "conversion"},
    {TapeKind::Clear, "clear"},
    {TapeKind::ClearEntry, "clear-entry"},
    {TapeKind::Warning, "warning"},
}};
// Records that are not lines and carry only an id, written as version, code, id and checksum.
constexpr std::array<Code<TapeRecord::Type>, 3> MarkCodes{{
    {TapeRecord::Type::ClearTape, "clear-tape"},
    {TapeRecord::Type::UndoClear, "undo-clear"},
    {TapeRecord::Type::Settled, "settled"},
}};
constexpr std::array<Code<Operation>, 7> OperationCodes{{
    {Operation::None, "none"},
    {Operation::Divide, "divide"},
    {Operation::Add, "add"},
    {Operation::Multiply, "multiply"},
    {Operation::Subtract, "subtract"},
    {Operation::Equals, "equals"},
    {Operation::Percent, "percent"},
}};
// The euro and the lira keep the words earlier versions wrote; the others are ISO 4217 codes in
// lowercase.
constexpr std::array<Code<Currency>, 23> CurrencyCodes{{
    {Currency::None, "none"}, {Currency::EUR, "euro"}, {Currency::ITL, "lire"},
    {Currency::ATS, "ats"},   {Currency::BEF, "bef"},  {Currency::BGN, "bgn"},
    {Currency::CYP, "cyp"},   {Currency::DEM, "dem"},  {Currency::EEK, "eek"},
    {Currency::ESP, "esp"},   {Currency::FIM, "fim"},  {Currency::FRF, "frf"},
    {Currency::GRD, "grd"},   {Currency::HRK, "hrk"},  {Currency::IEP, "iep"},
    {Currency::LTL, "ltl"},   {Currency::LUF, "luf"},  {Currency::LVL, "lvl"},
    {Currency::MTL, "mtl"},   {Currency::NLG, "nlg"},  {Currency::PTE, "pte"},
    {Currency::SIT, "sit"},   {Currency::SKK, "skk"},
}};
constexpr std::array<Code<Warning>, 2> WarningCodes{{
    {Warning::DivideByZero, "divide-by-zero"},
    {Warning::TooLarge, "too-large"},
}};

// The first version wrote each value's position in these lists, as they stood then.
constexpr std::array<TapeKind, 6> FirstKinds{TapeKind::Operand,    TapeKind::Result,
                                             TapeKind::Conversion, TapeKind::Clear,
                                             TapeKind::ClearEntry, TapeKind::Warning};
constexpr std::array<Operation, 7> FirstOperations{
    Operation::None,     Operation::Divide, Operation::Add,    Operation::Multiply,
    Operation::Subtract, Operation::Equals, Operation::Percent};
// A first-version line can name only no currency, the euro or the lira: a position of 3 or more is
// refused.
constexpr std::array<Currency, 3> FirstCurrencies{Currency::None, Currency::EUR, Currency::ITL};
constexpr std::array<Warning, 2> FirstWarnings{Warning::DivideByZero, Warning::TooLarge};

template <typename Enum, std::size_t N>
std::string_view codeOf(const std::array<Code<Enum>, N>& codes, Enum value) {
    // A linear search; a value with no entry gives the empty text.
    for (const Code<Enum>& code : codes)
        if (code.value == value)
            return code.text;
    return {};
}

template <typename Enum, std::size_t N>
bool valueOf(const std::array<Code<Enum>, N>& codes, std::string_view text, Enum& value) {
    // The value is set only on a match and left as it was otherwise.
    for (const Code<Enum>& code : codes)
        if (code.text == text) {
            value = code.value;
            return true;
        }
    return false;
}

template <typename Enum, std::size_t N>
bool positionOf(const std::array<Enum, N>& values, std::string_view text, Enum& value) {
    // The text must be a plain decimal index below N with nothing around it: with seven operations
    // "6" gives Percent, while "7", "-1" and "6x" are refused.
    std::size_t at = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), at);
    if (error != std::errc() || end != text.data() + text.size() || at >= N)
        return false;
    value = values[at];
    return true;
}

std::uint32_t crc32(std::string_view text) {
    // The reflected CRC-32, table-driven; the table is built once, on the first call, and the
    // register starts and ends inverted.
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

std::string checksum(std::string_view text) {
    char crc[16];
    // Always eight lowercase hex digits, zero-padded, so the checksum is a record's last eight
    // characters.
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(crc32(text)));
    return crc;
}

std::string exactText(const ExactNumber& value) {
    // Numerator and denominator in decimal, so that the value reads back exactly.
    return decimalText(numeratorOf(value)) + "/" + decimalText(denominatorOf(value));
}

bool wholeOf(std::string_view text, bool signedAllowed, WholeNumber& whole) {
    // Only a leading "-" is taken, and only where signed: no "+", no blanks, no empty field. The
    // length is checked before the digits are converted, the bit length after.
    const bool negative = signedAllowed && text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    if (text.empty() || text.size() > LongestField ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    whole = wholeFromDigits(text);
    if (negative)
        whole = -whole;
    return bitLength(whole) <= MostValueBits;
}

// A value as kept, and one the calculator could have shown: within its largest and smallest.
bool exactOf(std::string_view text, ExactNumber& value) {
    const std::size_t slash = text.find('/');
    WholeNumber num, den;
    // A denominator can carry no sign and cannot be zero. Zero itself is let through the lower
    // bound, which applies only to values other than zero.
    if (slash == std::string_view::npos || !wholeOf(text.substr(0, slash), true, num) ||
        !wholeOf(text.substr(slash + 1), false, den) || den == 0)
        return false;
    value = ratioOf(num, den);
    return !beyondLargestShown(value) && !(value != 0 && belowSmallest(value));
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    // Always gives at least one part: an empty text gives one empty part, and two separators
    // together give an empty part between them, so a, tab, tab, b splits into "a", "" and "b".
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t next = text.find(separator, from);
        parts.push_back(text.substr(from, next - from));
        if (next == std::string_view::npos)
            return parts;
        from = next + 1;
    }
}

// Whether a version tag is one that a later Tarvenzo writes: T6, T7…
bool isNewerVersion(std::string_view tag) {
    // The number after "T" must read whole and be above 5: "T6" and "T12" are newer; "T5", "T" and
    // "T6x" are not.
    if (tag.size() < 2 || tag[0] != 'T')
        return false;
    unsigned number = 0;
    const auto [end, error] = std::from_chars(tag.data() + 1, tag.data() + tag.size(), number);
    return error == std::errc() && end == tag.data() + tag.size() && number > 5;
}

// What a line holds must be what the calculator makes of that kind.
bool makesSense(const TapeLine& line) {
    // An operand needs the key that closed it and a conversion two different currencies, neither
    // None; other kinds need nothing more.
    switch (line.kind) {
    case TapeKind::Operand:
        return line.operation != Operation::None;
    case TapeKind::Conversion:
        return line.source != Currency::None && line.target != Currency::None &&
               line.source != line.target;
    default:
        return true;
    }
}

// A whole number in a field, or "-" for none.
template <typename Whole> std::string optionalText(const std::optional<Whole>& value) {
    // "-" stands for none, so no field is ever left empty.
    return value ? std::to_string(*value) : "-";
}

template <typename Whole> bool optionalOf(std::string_view text, std::optional<Whole>& value) {
    // "-" reads as none; any other text must be wholly a number of the type, with a value out of
    // the type's range refused. from_chars takes no "+", though it takes a "-" for signed types.
    if (text == "-") {
        value.reset();
        return true;
    }
    Whole whole{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = whole;
    return true;
}

std::string sessionText(std::uint64_t session) {
    char text[24];
    // Sixteen lowercase hex digits, zero-padded: the exact form that readThirdFields asks for.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(session));
    return text;
}

// The fields the third version added: how the operand was keyed, the time, the session.
bool readThirdFields(std::string_view keyed, std::string_view seconds, std::string_view offset,
                     std::string_view session, TapeLine& line) {
    std::optional<std::int64_t> madeSeconds;
    std::optional<std::int32_t> madeOffset;
    // The seconds and the offset come together or not at all, and the session must be sixteen
    // lowercase hex digits; kept decimals belong only to operands and lie between 0 and
    // MostTypedDigits.
    if (!optionalOf(keyed, line.keyedDecimals) || !optionalOf(seconds, madeSeconds) ||
        !optionalOf(offset, madeOffset) || madeSeconds.has_value() != madeOffset.has_value() ||
        session.size() != 16 ||
        session.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return false;
    if (line.keyedDecimals && (line.kind != TapeKind::Operand || *line.keyedDecimals < 0 ||
                               *line.keyedDecimals > static_cast<int>(MostTypedDigits)))
        return false;
    if (madeSeconds) {
        line.made = TapeTime{*madeSeconds, *madeOffset};
        if (!isTapeTime(*line.made))
            return false;
    }
    // Sixteen hex digits checked above always fit in 64 bits, so this parse cannot fail.
    std::from_chars(session.data(), session.data() + session.size(), line.session, 16);
    return true;
}

std::string encodeLineIn(const TapeLine& line, std::string_view version) {
    // The fields in order: version, kind, operation, amount, converted amount, target, warning; T3
    // and T4 add kept decimals, seconds, offset and session, and T4 the source after them. The
    // checksum is taken over all of these, version included, and goes last.
    std::string text(version);
    text.append("\t").append(codeOf(KindCodes, line.kind));
    text.append("\t").append(codeOf(OperationCodes, line.operation));
    text.append("\t").append(exactText(line.amount));
    text.append("\t").append(exactText(line.converted));
    text.append("\t").append(codeOf(CurrencyCodes, line.target));
    text.append("\t").append(codeOf(WarningCodes, line.warning));
    if (version == Version || version == ThirdVersion) {
        text.append("\t").append(optionalText(line.keyedDecimals));
        text.append("\t").append(optionalText(
            line.made ? std::optional<std::int64_t>(line.made->seconds) : std::nullopt));
        text.append("\t").append(optionalText(
            line.made ? std::optional<std::int32_t>(line.made->offset) : std::nullopt));
        text.append("\t").append(sessionText(line.session));
    }
    if (version == Version)
        text.append("\t").append(codeOf(CurrencyCodes, line.source));
    const std::string crc = checksum(text);
    return text.append("\t").append(crc);
}

bool isId(std::string_view id) {
    // One to 64 characters of digits, lowercase letters and "-"; marks and removals both use this
    // rule.
    return !id.empty() && id.size() <= 64 &&
           id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz-") == std::string::npos;
}

// A removal: its id, and each line it removes as key:rank.
RecordRead decodeRemoval(const std::vector<std::string_view>& fields, std::string_view text,
                         TapeRecord& record);

} // namespace

std::string encodeLine(const TapeLine& line) {
    // Lines are written only in the newest line version.
    return encodeLineIn(line, Version);
}

std::string lineKey(const TapeLine& line) {
    // A line's key is its checksum, so two lines with the same values share a key; a removal tells
    // them apart by rank.
    const std::string text = encodeLine(line);
    return text.substr(text.size() - 8);
}

std::string encodeRecord(const TapeRecord& record) {
    // A removal is T5, its code, its id and its entries as key:rank joined by commas; each mark is
    // T4, its code and its id; each ends with a checksum of all before it.
    if (record.type == TapeRecord::Type::Line)
        return encodeLine(record.line);
    if (record.type == TapeRecord::Type::RemoveLines) {
        std::string text(RemovalVersion);
        text.append("\t").append(RemovalCode).append("\t").append(record.id).append("\t");
        for (std::size_t at = 0; at < record.removed.size(); ++at)
            text.append(at ? "," : "")
                .append(record.removed[at].key)
                .append(":")
                .append(std::to_string(record.removed[at].rank));
        const std::string crc = checksum(text);
        return text.append("\t").append(crc);
    }
    std::string text(Version);
    text.append("\t").append(codeOf(MarkCodes, record.type));
    text.append("\t").append(record.id);
    const std::string crc = checksum(text);
    return text.append("\t").append(crc);
}

RecordRead decodeRecord(std::string_view text, TapeRecord& record, ReadDepth depth) {
    // A later version is recognised before the checksum is tested, so that it is reported as newer
    // and not as bad.
    if (isNewerVersion(text.substr(0, text.find('\t'))))
        return RecordRead::Newer;
    const std::size_t last = text.rfind('\t');
    // The last field must be the checksum of all before its tab, or nothing more is read.
    if (last == std::string_view::npos || text.substr(last + 1) != checksum(text.substr(0, last)))
        return RecordRead::Bad;
    const std::vector<std::string_view> fields = split(text.substr(0, last), '\t');
    if (fields[0] == RemovalVersion)
        return decodeRemoval(fields, text, record);
    const bool first = fields[0] == FirstVersion;
    const bool fourth = fields[0] == Version;
    const bool third = fourth || fields[0] == ThirdVersion; // has the third version's fields
    if (!first && !third && fields[0] != SecondVersion)
        return RecordRead::Bad;
    record = {};
    // A mark has exactly three fields before the checksum, the second a code in MarkCodes.
    if (!first && fields.size() == 3 && valueOf(MarkCodes, fields[1], record.type)) {
        if (fields[2].empty() || fields[2].size() > 64)
            return RecordRead::Bad;
        record.id = fields[2];
        return isId(record.id) ? RecordRead::Sound : RecordRead::Bad;
    }
    // A line has 12 fields in T4, 11 in T3 and 7 in T1 and T2, the checksum not counted.
    if (fields.size() != (fourth ? 12u : third ? 11u : 7u))
        return RecordRead::Bad;
    TapeLine& line = record.line;
    const bool known = first ? positionOf(FirstKinds, fields[1], line.kind) &&
                                   positionOf(FirstOperations, fields[2], line.operation) &&
                                   positionOf(FirstCurrencies, fields[5], line.target) &&
                                   positionOf(FirstWarnings, fields[6], line.warning)
                             : valueOf(KindCodes, fields[1], line.kind) &&
                                   valueOf(OperationCodes, fields[2], line.operation) &&
                                   valueOf(CurrencyCodes, fields[5], line.target) &&
                                   valueOf(WarningCodes, fields[6], line.warning);
    // The third version's fields are read only for T3 and T4.
    if (!known || (third && !readThirdFields(fields[7], fields[8], fields[9], fields[10], line)))
        return RecordRead::Bad;
    // Only T4 names the source. Before it, a euro or lira target makes the other one a
    // conversion's source; a target in any other currency is refused.
    if (fourth) {
        if (!valueOf(CurrencyCodes, fields[11], line.source))
            return RecordRead::Bad;
    } else if (line.target == Currency::EUR || line.target == Currency::ITL) {
        // Before the fourth version every conversion was between lire and euro.
        if (line.kind == TapeKind::Conversion)
            line.source = line.target == Currency::EUR ? Currency::ITL : Currency::EUR;
    } else if (line.target != Currency::None) {
        return RecordRead::Bad;
    }
    // A read to Kind stops here, with the amounts neither read nor checked.
    if (depth == ReadDepth::Kind)
        return RecordRead::Sound;
    // Both amounts must lie in the range the calculator shows, and the fields must fit the kind.
    // The amount scaled by ten to the kept decimals must be whole: 3/2 with one decimal gives 15,
    // while 1/3 gives no whole number at any scale. Last, the line written again in its own
    // version must match the text, which refuses every other spelling of the same values; T1,
    // which wrote positions, is not compared.
    if (!exactOf(fields[3], line.amount) || !exactOf(fields[4], line.converted) ||
        !makesSense(line))
        return RecordRead::Bad;
    // A number keyed with so many decimals has no more than those.
    if (line.keyedDecimals &&
        denominatorOf(scaledByPowerOfTen(line.amount, *line.keyedDecimals)) != 1)
        return RecordRead::Bad;
    // Written as this version writes it, and no other way (no "4/2", no "+1/1").
    if (!first && encodeLineIn(line, fields[0]) != text)
        return RecordRead::Bad;
    return RecordRead::Sound;
}

namespace {

RecordRead decodeRemoval(const std::vector<std::string_view>& fields, std::string_view text,
                         TapeRecord& record) {
    record = {};
    // A removal has exactly four fields before the checksum: version, code, a valid id and a list
    // that is not empty.
    if (fields.size() != 4 || fields[1] != RemovalCode || !isId(fields[2]) || fields[3].empty())
        return RecordRead::Bad;
    record.type = TapeRecord::Type::RemoveLines;
    record.id = fields[2];
    for (std::string_view entry : split(fields[3], ',')) {
        RemovedLine removed;
        // Each entry is eight lowercase hex digits, ":" and a rank, at least ten characters, such
        // as "0a1b2c3d:0". The rank is read from the tenth character on, or from the entry's end
        // when it is shorter, so the read never starts past it.
        const auto [end, error] =
            std::from_chars(entry.data() + std::min<std::size_t>(entry.size(), 9),
                            entry.data() + entry.size(), removed.rank);
        // More entries than MostTapeLines refuse the whole removal.
        if (entry.size() < 10 || entry[8] != ':' ||
            entry.substr(0, 8).find_first_not_of("0123456789abcdef") != std::string_view::npos ||
            error != std::errc() || end != entry.data() + entry.size() ||
            record.removed.size() == MostTapeLines)
            return RecordRead::Bad;
        removed.key = entry.substr(0, 8);
        record.removed.push_back(std::move(removed));
    }
    // Written as this version writes it, and no other way (no "+1", no "01").
    return encodeRecord(record) == text ? RecordRead::Sound : RecordRead::Bad;
}

// A removal met on the way back from the file's end, not undone: which of the lines before it
// it removes. The lines of a key are counted as they stood when it was made: those that a
// removal between them and it had removed do not count.
struct PendingRemoval {
    // Lines that a settled removal removes are dropped from the kept records, not just left
    // unshown.
    bool settled = false;
    // A key goes from the map once all its ranks are found.
    std::map<std::string, std::set<std::size_t>, std::less<>> ranks; // by key, still to find
    std::map<std::string, std::size_t, std::less<>> seen;            // by key, lines counted
};

// A line record's key, read from a line written as lines are now without reading its values.
std::string keyOf(const ReadRecord& read) {
    // A line written now has its key as its last eight characters, taken without decoding; an
    // older line is decoded and its key worked out as though written now, so that it matches the
    // keys removals hold. A record that does not read gives no key.
    if (read.text.starts_with(Version) && read.text.size() > 8)
        return std::string(read.text.substr(read.text.size() - 8));
    TapeRecord whole;
    return decodeRecord(read.text, whole) == RecordRead::Sound ? lineKey(whole.line) : "";
}

// Whether the line is removed; each removal it meets, from the nearest on, counts it until
// one removes it.
bool removedByOne(std::vector<PendingRemoval>& pending, const ReadRecord& read, bool& forGood) {
    std::string key;
    // Removals are tried from the last one met, which in the file is the nearest after the line.
    // Each holding the line's key counts it, the first such line met going back being rank 0; the
    // first removal that finds its rank takes the line, and the farther ones never count it. With
    // ranks 0 and 2 for a key and three such lines above, the nearest and the farthest go and the
    // middle one stays.
    for (auto removal = pending.rbegin(); removal != pending.rend(); ++removal) {
        if (removal->ranks.empty())
            continue;
        // The key is worked out once, and only when some removal still has ranks to find.
        if (key.empty())
            key = keyOf(read);
        const auto ranks = removal->ranks.find(key);
        if (ranks == removal->ranks.end())
            continue;
        const std::size_t count = removal->seen[key]++;
        if (ranks->second.erase(count) > 0) {
            if (ranks->second.empty())
                removal->ranks.erase(ranks);
            // A line taken by a settled removal is dropped from the kept records; by any other, it
            // is only left off the shown lines.
            forGood = removal->settled;
            return true;
        }
    }
    return false;
}

} // namespace

ReadTape readTape(std::string_view content, std::size_t most, ReadDepth depth) {
    ReadTape tape;
    std::vector<std::string_view> texts;
    for (std::size_t from = 0;;) {
        std::size_t end = content.find('\n', from);
        if (end == std::string_view::npos) {
            // A last line without its line end counts when it reads whole: only a line cut
            // short by a crash is passed over.
            TapeRecord whole;
            // An empty piece after the last LF is no record, and a final piece without LF counts
            // only when it decodes whole.
            if (from >= content.size() ||
                decodeRecord(content.substr(from), whole, depth) != RecordRead::Sound)
                break;
            end = content.size();
        }
        texts.push_back(content.substr(from, end - from));
        // The file is newer when any record bears a later version tag, whether or not it reads.
        tape.newer = tape.newer || isNewerVersion(texts.back().substr(0, texts.back().find('\t')));
        from = end + 1;
    }
    tape.records = texts.size();
    // Back from the end, each record read once.
    std::set<std::string> undone, settled;
    // Undo and settled marks follow what they name in the file, so reading back meets them first
    // and their ids are known by the time it is reached.
    std::vector<PendingRemoval> pending;
    // Set by the nearest clear that holds: the lines before it are still read, counted and kept,
    // but no longer shown.
    bool shownAll = false;
    std::size_t linesKept = 0;
    std::size_t at = texts.size();
    for (; at > 0; --at) {
        ReadRecord read;
        read.text = texts[at - 1];
        read.read = decodeRecord(read.text, read.record, depth);
        if (read.read == RecordRead::Sound) {
            tape.soundFound = true;
            const TapeRecord& record = read.record;
            if (record.type == TapeRecord::Type::Line) {
                // At most `most` line records are read, shown or not; reading stops at the next
                // one, and firstKept tells where.
                if (linesKept == most)
                    break;
                ++linesKept;
                bool forGood = false;
                // A removed line is never shown; only a settled removal marks it dropped.
                if (!pending.empty() && removedByOne(pending, read, forGood))
                    read.dropped = forGood;
                else if (!shownAll && tape.lines.size() < most)
                    tape.lines.push_back(record.line);
            } else if (record.type == TapeRecord::Type::RemoveLines) {
                // A removal undone or settled is itself dropped. An undone one is not made
                // pending, so its lines stay; a settled one still takes them, for good.
                if (undone.contains(record.id) || settled.contains(record.id))
                    read.dropped = true; // an undone one removes nothing; a settled one goes
                if (!undone.contains(record.id)) {
                    PendingRemoval removal;
                    removal.settled = settled.contains(record.id);
                    for (const RemovedLine& line : record.removed)
                        removal.ranks[line.key].insert(line.rank);
                    pending.push_back(std::move(removal));
                }
            } else if (record.type == TapeRecord::Type::UndoClear) {
                undone.insert(record.id);
            } else if (record.type == TapeRecord::Type::Settled) {
                settled.insert(record.id);
            } else if (!undone.contains(record.id)) { // a clear that holds
                shownAll = true;
                if (settled.contains(record.id))
                    break;
            }
        }
        // Every record read, bad ones included, goes into kept.
        tape.kept.push_back(std::move(read));
    }
    // Records before firstKept were not read; the texts from firstKept on are the ones in kept.
    tape.firstKept = at;
    // Both lists were built from the end; reversing them puts them in file order.
    std::reverse(tape.lines.begin(), tape.lines.end());
    std::reverse(tape.kept.begin(), tape.kept.end());
    return tape;
}
