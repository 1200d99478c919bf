// SPDX-License-Identifier: GPL-3.0-or-later
#include "keytable.h"

#include <algorithm>

// Checked at compile time: digit key i carries the Digit action with index i, for each of 0 to 9,
// so the keypad's digit index and the table agree.
static_assert(std::ranges::all_of(std::array{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, [](int i) {
    return numberKey(i).action == KeyAction::Digit && numberKey(i).index == i;
}));
// Likewise for the operator keys, which carry index 0 to 4.
static_assert(std::ranges::all_of(std::array{0, 1, 2, 3, 4}, [](int i) {
    return operatorKey(i).action == KeyAction::Operator && operatorKey(i).index == i;
}));
static_assert(operatorCaption(EqualsKey) == "=" && operatorMeaning(EqualsKey) == Operation::Equals);

const KeyInfo* keyForTyped(char32_t typed) {
    struct Typed {
        char32_t character;
        std::string_view caption;
    };
    // Searched before the self-typed captions, so a typed comma presses the "." key and x or X
    // presses "X".
    static constexpr Typed Alternatives[] = {{U',', "."},    {U'*', "X"},    {U'x', "X"},
                                             {U'e', "Euro"}, {U'E', "Euro"}, {U'l', "Lire"},
                                             {U'L', "Lire"}};
    if (const auto* other = std::ranges::find(Alternatives, typed, &Typed::character);
        other != std::end(Alternatives))
        return findKey(other->caption);
    // The captions that type themselves ("C" is not one: a letter typed by mistake must not
    // clear the calculation).
    constexpr std::string_view SelfTyped = "0123456789.+-X/=%";
    // Without the 0x80 bound the cast below would truncate: U+012B becomes 0x2B, which is '+'.
    if (typed >= 0x80 || SelfTyped.find(static_cast<char>(typed)) == std::string_view::npos)
        return nullptr;
    const char character = static_cast<char>(typed);
    // A one-character view of a local is enough here, since findKey returns a pointer into
    // KeyTable rather than into the view.
    return findKey(std::string_view(&character, 1));
}

const KeyInfo* findKey(std::string_view caption) {
    const auto* key = std::ranges::find(KeyTable, caption, &KeyInfo::caption);
    return key == KeyTable.end() ? nullptr : key;
}

const KeyInfo* findKey(KeyAction action, int index) {
    const auto* key = std::ranges::find_if(
        KeyTable, [&](const KeyInfo& k) { return k.action == action && k.index == index; });
    return key == KeyTable.end() ? nullptr : key;
}

KeyboardCommand keyboardCommand(NamedKey named, char32_t typed, bool control, bool onPicture) {
    using enum KeyboardAction;
    switch (named) {
    case NamedKey::Enter:
        // Enter presses "=" unless the focus is on the picture.
        return onPicture ? KeyboardCommand{OpenPicture} : KeyboardCommand{Press, findKey("=")};
    case NamedKey::Escape:
        return {Press, findKey("C")};
    case NamedKey::Delete:
        return {Press, findKey("CE")};
    case NamedKey::Backspace:
        return {Backspace};
    case NamedKey::None:
        break;
    }
    // With Control held, only c, v and t in either case give a command; any other character gives
    // the empty command, so Ctrl with a digit never presses a key.
    if (control) {
        switch (typed) {
        case U'c':
        case U'C':
            return {Copy};
        case U'v':
        case U'V':
            return {Paste};
        case U't':
        case U'T':
            return {ToggleTape};
        default:
            return {};
        }
    }
    if (const KeyInfo* key = keyForTyped(typed))
        return {Press, key};
    return {};
}
