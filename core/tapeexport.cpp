// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapeexport.h"

#include "keypad.h"

namespace {

// The decimals a value needs to be written exactly, or nothing when it has no finite decimal form.
std::optional<int> exactDecimals(const ExactNumber& value) {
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

std::string_view keyName(const TapeLine& line) {
    if (line.kind == TapeKind::Conversion)
        return line.target == Currency::Euro ? "Euro" : "Lire";
    return tapeMark(line);
}

} // namespace

std::string plainAmount(const ExactNumber& value, const NumberText& region) {
    const std::optional<int> decimals = exactDecimals(value);
    if (!decimals)
        return region.NumberToText(value);
    return region.FormatNumber(value, {false, false, 1, *decimals > 0, *decimals});
}

std::string tapeCsv(const std::deque<TapeLine>& lines, const NumberText& region,
                    const WarningWords& words) {
    const char separator = region.decimalSeparator() == "," ? ';' : ',';
    const std::string comma(1, separator);
    std::string csv = "\xEF\xBB\xBF";
    csv += "Line" + comma + "Key" + comma + "Amount" + comma + "Converted" + comma + "Text\r\n";
    std::size_t number = 0;
    for (const TapeLine& line : lines) {
        const bool hasAmount = line.kind == TapeKind::Operand || line.kind == TapeKind::Result ||
                               line.kind == TapeKind::Conversion;
        csv += std::to_string(++number) + comma;
        csv += csvField(keyName(line), separator) + comma;
        csv += (hasAmount ? csvField(plainAmount(line.amount, region), separator) : "") + comma;
        csv += (line.kind == TapeKind::Conversion
                    ? csvField(plainAmount(line.converted, region), separator)
                    : "") +
               comma;
        csv += csvField(tapeText(line, region, words), separator) + "\r\n";
    }
    return csv;
}

std::string tapePlainText(const std::deque<TapeLine>& lines, const NumberText& region,
                          const WarningWords& words, std::string_view lineEnd) {
    std::string text;
    for (const TapeLine& line : lines)
        text.append(tapeText(line, region, words)).append(lineEnd);
    return text;
}
