/*
 * Turns pasted text into the number being keyed in: trimmed, stripped of one conversion-line
 * prefix, then read in the region's form.
 */
#include "paste.h"

#include "currencyconverter.h"

std::optional<TypedNumber> readPasted(const NumberText& region, std::string_view text) {
    text = NumberText::trimmed(text);
    // Only the first prefix found is removed, so "€ L. 5" still starts with "L. " when read.
    for (std::string_view prefix : {CurrencyConverter::EuroPrefix, CurrencyConverter::LirePrefix}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            break;
        }
    }
    return region.readTyped(text);
}

bool pasteNumber(Keypad& keypad, std::string_view text) {
    const std::optional<TypedNumber> number = readPasted(keypad.numberText(), text);
    if (!number)
        return false;
    keypad.EnterNumber(*number);
    return true;
}
