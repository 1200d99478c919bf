// Arbitrary bytes as a key sequence: the first byte chooses the region, each further byte a key
// (or Backspace, or a paste of the bytes after it). After every key both display texts must be
// texts the calculator can stand by.

#include "currencyconverter.h"
#include "fuzzregions.h"
#include "keypad.h"
#include "paste.h"
#include "presskey.h"

#include <cmath>

namespace {

bool holdsNonNumber(const std::string& text) {
    for (const char* word : {"inf", "nan", "INF", "NAN"})
        if (text.find(word) != std::string::npos)
            return true;
    return false;
}

void checkTexts(const Keypad& keypad) {
    const NumberText& region = keypad.numberText();
    const std::string& readout = keypad.Readout;
    require(!holdsNonNumber(readout), "readout holds inf or nan", readout);
    if (readout != "-") { // the sign rule's lone minus, waiting for its number
        const std::optional<double> value = region.tryParseNumber(readout);
        require(value.has_value(), "readout does not read back", readout);
        // Only a keyed number longer than any double may read as infinite.
        require(std::isfinite(*value) || readout.size() > 300, "readout reads as infinite",
                readout);
    }
    require(keypad.OperandCount >= 0 && keypad.OperandCount <= 2, "operand count out of 0..2",
            std::to_string(keypad.OperandCount));

    std::string_view line = keypad.ConversionLine;
    require(!holdsNonNumber(keypad.ConversionLine), "line holds inf or nan", keypad.ConversionLine);
    for (std::string_view prefix : {CurrencyConverter::EuroPrefix, CurrencyConverter::LirePrefix})
        if (line.starts_with(prefix))
            line.remove_prefix(prefix.size());
    require(line == "0." || region.tryParseNumber(line).has_value(), "line does not read back",
            keypad.ConversionLine);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    Keypad keypad(fuzzRegion(data[0]));
    CurrencyConverter converter(keypad);
    keypad.Reset();
    for (std::size_t i = 1; i < size; ++i) {
        const std::size_t choice = data[i] % (KeyTable.size() + 2);
        if (choice == KeyTable.size()) {
            keypad.Backspace();
        } else if (choice == KeyTable.size() + 1) { // a paste of the next few bytes
            const std::size_t length = std::min<std::size_t>(size - i - 1, 12);
            pasteNumber(keypad,
                        std::string_view(reinterpret_cast<const char*>(data + i + 1), length));
            i += length;
        } else {
            pressKey(KeyTable[choice], keypad, converter);
        }
        checkTexts(keypad);
    }
    return 0;
}
