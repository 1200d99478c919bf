#include "paste.h"

#include "currencyconverter.h"

bool pasteNumber(Keypad& keypad, std::string_view text) {
    text = NumberText::trimmed(text);
    for (std::string_view prefix : {CurrencyConverter::EuroPrefix, CurrencyConverter::LirePrefix}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            break;
        }
    }
    const std::optional<TypedNumber> number = keypad.numberText().readTyped(text);
    if (!number)
        return false;
    keypad.EnterNumber(*number);
    return true;
}
