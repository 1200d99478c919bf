#pragma once

#include <array>
#include <string_view>

// What a key does: the keypad operation it calls, or a currency conversion.
enum class KeyAction { Digit, Decimal, Operator, Percent, ClearEntry, ClearAll, ToEuro, ToLire };

struct KeyInfo {
    std::string_view caption;
    KeyAction action;
    int index; // the digit for Digit, the operator's position for Operator, else 0
};

// Every key of the calculator, once. The engine reads digit and operator captions from here;
// the window and the driver find keys here by caption or action.
inline constexpr std::array<KeyInfo, 21> KeyTable{{
    {"0", KeyAction::Digit, 0},    {"1", KeyAction::Digit, 1},     {"2", KeyAction::Digit, 2},
    {"3", KeyAction::Digit, 3},    {"4", KeyAction::Digit, 4},     {"5", KeyAction::Digit, 5},
    {"6", KeyAction::Digit, 6},    {"7", KeyAction::Digit, 7},     {"8", KeyAction::Digit, 8},
    {"9", KeyAction::Digit, 9},    {"/", KeyAction::Operator, 0},  {"+", KeyAction::Operator, 1},
    {"X", KeyAction::Operator, 2}, {"-", KeyAction::Operator, 3},  {"=", KeyAction::Operator, 4},
    {".", KeyAction::Decimal, 0},  {"%", KeyAction::Percent, 0},   {"CE", KeyAction::ClearEntry, 0},
    {"C", KeyAction::ClearAll, 0}, {"Euro", KeyAction::ToEuro, 0}, {"Lire", KeyAction::ToLire, 0},
}};

inline constexpr int DigitKeys = 10;
inline constexpr int OperatorKeys = 5;
inline constexpr int EqualsKey = 4; // the operator index of "="

constexpr std::string_view NumberCaption(int index) {
    return KeyTable[index].caption;
}
constexpr std::string_view OperatorCaption(int index) {
    return KeyTable[DigitKeys + index].caption;
}

// The key with this caption, or nullptr.
const KeyInfo* findKey(std::string_view caption);
// The key with this action and index, or nullptr.
const KeyInfo* findKey(KeyAction action, int index);
