// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapeexport.h"

#include "keypad.h"

namespace {

// The decimals a value needs to be written exactly, or nothing when it has no finite decimal form.
std::optional<int> exactDecimals(const ExactNumber& value) {
    // A value has a finite decimal form just when its denominator has no prime factors but 2 and
    // 5; the decimals needed are the larger of the two counts. For 3/8 the denominator is 2·2·2,
    // so 3 decimals (0.375); for 7/20 it is 2·2·5, so 2 (0.35); for 1/3 the 3 is left over and
    // there is none.
    WholeNumber den = denominatorOf(value);
    int twos = 0, fives = 0;
    while (den % 2 == 0) {
        den /= 2;
        ++twos;
    }
    while (den % 5 == 0) {
        den /= 5;
        ++fives;
    }
    if (den != 1)
        return std::nullopt;
    return std::max(twos, fives);
}

std::string csvField(std::string_view field, char separator) {
    // A field holding a quote, CR, LF or the separator goes in quotes with each quote doubled, so
    // a"b becomes "a""b"; any other field goes as it is.
    if (field.find_first_of(std::string("\"\r\n") + separator) == std::string_view::npos)
        return std::string(field);
    std::string text = "\"";
    for (char c : field) {
        if (c == '"')
            text += '"';
        text += c;
    }
    return text + "\"";
}

std::string_view stepWord(const TapeWords& words, TapeKind kind) {
    // Each kind has a fixed slot in words.steps, in the order of TapeKind's values.
    switch (kind) {
    case TapeKind::Operand:
        return words.steps[0];
    case TapeKind::Result:
        return words.steps[1];
    case TapeKind::Conversion:
        return words.steps[2];
    case TapeKind::Clear:
        return words.steps[3];
    case TapeKind::ClearEntry:
        return words.steps[4];
    case TapeKind::Warning:
        return words.steps[5];
    }
    return {};
}

std::string_view operationWord(const TapeWords& words, const TapeLine& line) {
    // Only operand lines have an operator word; None and every other kind give an empty cell. The
    // slots follow the operator keys' order, then percent.
    if (line.kind != TapeKind::Operand)
        return {};
    switch (line.operation) {
    case Operation::Divide:
        return words.operations[0];
    case Operation::Add:
        return words.operations[1];
    case Operation::Multiply:
        return words.operations[2];
    case Operation::Subtract:
        return words.operations[3];
    case Operation::Equals:
        return words.operations[4];
    case Operation::Percent:
        return words.operations[5];
    case Operation::None:
        break;
    }
    return {};
}

} // namespace

std::string plainAmount(const ExactNumber& value, const NumberText& region) {
    // A value with a finite decimal form is written with exactly the decimals it needs, 3/8 as
    // 0.375; any other takes the readout's form.
    const std::optional<int> decimals = exactDecimals(value);
    if (!decimals)
        return region.NumberToText(value);
    return region.FormatNumber(value, {false, false, 1, *decimals > 0, *decimals});
}

std::string tapeCsv(const std::deque<TapeLine>& lines, const NumberText& region,
                    const TapeWords& words) {
    // Where the comma is the decimal separator it cannot also part the fields, so the semicolon
    // does.
    const char separator = region.decimalSeparator() == "," ? ';' : ',';
    std::string csv = "\xEF\xBB\xBF";
    // Each cell is quoted as it needs and the cells joined by the separator; every row, the header
    // too, ends with CR LF.
    const auto row = [&](std::initializer_list<std::string_view> cells) {
        bool first = true;
        for (std::string_view cell : cells) {
            if (!first)
                csv += separator;
            csv += csvField(cell, separator);
            first = false;
        }
        csv += "\r\n";
    };
    row({words.line, words.time, words.step, words.operation, words.amount, words.currency,
         words.converted, words.convertedCurrency, words.rate, words.convertedRate, words.viaEuro,
         words.warning});
    // Rows are numbered from 1 in the order of the lines given, not by their places on the tape.
    std::size_t number = 0;
    for (const TapeLine& line : lines) {
        const bool hasAmount = line.kind == TapeKind::Operand || line.kind == TapeKind::Result ||
                               line.kind == TapeKind::Conversion;
        const bool conversion = line.kind == TapeKind::Conversion;
        // Currencies by their ISO 4217 codes, the same in every language. The rate is that of
        // the replaced currency; between two of them, the amount's, then the converted one's
        // and the euro amount between them.
        const bool between =
            conversion && line.source != Currency::EUR && line.target != Currency::EUR;
        // From the euro the national side is the target, otherwise the source; between two
        // national currencies that puts the amount's own rate in the rate column and the converted
        // one's in the next.
        const Currency national = line.source == Currency::EUR ? line.target : line.source;
        // Cells that do not apply to the line's kind stay empty. A DivideByZero warning takes the
        // first warning word, any other warning the second.
        row({std::to_string(++number), line.made ? isoText(*line.made) : std::string(),
             stepWord(words, line.kind), operationWord(words, line),
             hasAmount ? plainAmount(line.amount, region) : std::string(),
             conversion ? currencyCode(line.source) : "",
             conversion ? plainAmount(line.converted, region) : std::string(),
             conversion ? currencyCode(line.target) : "",
             conversion ? plainAmount(rateOf(national), region) : std::string(),
             between ? plainAmount(rateOf(line.target), region) : std::string(),
             between ? plainAmount(viaEuro(line), region) : std::string(),
             line.kind != TapeKind::Warning          ? ""
             : line.warning == Warning::DivideByZero ? words.warnings[0]
                                                     : words.warnings[1]});
    }
    return csv;
}

std::string tapePlainText(const std::deque<TapeLine>& lines, const NumberText& region,
                          const WarningWords& words, std::string_view lineEnd) {
    std::string text;
    // Every line, the last included, is followed by lineEnd.
    for (const TapeLine& line : lines)
        text.append(tapeText(line, region, words)).append(lineEnd);
    return text;
}
