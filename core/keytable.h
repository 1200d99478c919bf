// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// What a key does: the keypad operation it calls, or a currency conversion.
enum class KeyAction { Digit, Decimal, Operator, Percent, ClearEntry, ClearAll, ToEuro, ToLire };

// What an operator key means, and so what an operator step has waiting; the percent key leaves
// Percent waiting, and None is the start.
enum class Operation { None, Divide, Add, Multiply, Subtract, Equals, Percent };

struct KeyInfo {
    std::string_view caption;
    KeyAction action;
    int index; // the digit for Digit, the operator's position for Operator, else 0
    Operation operation = Operation::None; // Operator keys only
};

// Every key of the calculator, once. The engine reads digit and operator captions from here;
// the window and the driver find keys here by caption or action.
inline constexpr std::array<KeyInfo, 21> KeyTable{{
    {"0", KeyAction::Digit, 0},
    {"1", KeyAction::Digit, 1},
    {"2", KeyAction::Digit, 2},
    {"3", KeyAction::Digit, 3},
    {"4", KeyAction::Digit, 4},
    {"5", KeyAction::Digit, 5},
    {"6", KeyAction::Digit, 6},
    {"7", KeyAction::Digit, 7},
    {"8", KeyAction::Digit, 8},
    {"9", KeyAction::Digit, 9},
    {"/", KeyAction::Operator, 0, Operation::Divide},
    {"+", KeyAction::Operator, 1, Operation::Add},
    {"X", KeyAction::Operator, 2, Operation::Multiply},
    {"-", KeyAction::Operator, 3, Operation::Subtract},
    {"=", KeyAction::Operator, 4, Operation::Equals},
    {".", KeyAction::Decimal, 0},
    {"%", KeyAction::Percent, 0},
    {"CE", KeyAction::ClearEntry, 0},
    {"C", KeyAction::ClearAll, 0},
    {"Euro", KeyAction::ToEuro, 0},
    {"Lire", KeyAction::ToLire, 0},
}};

inline constexpr int DigitKeys = 10;
inline constexpr int OperatorKeys = 5;
inline constexpr int EqualsKey = 4; // the operator index of "="

// The key of a Number or Operator index; indexes are ints, as the design's control arrays pass.
constexpr const KeyInfo& numberKey(int index) {
    return KeyTable[static_cast<std::size_t>(index)];
}
constexpr const KeyInfo& operatorKey(int index) {
    return KeyTable[static_cast<std::size_t>(DigitKeys + index)];
}
constexpr std::string_view numberCaption(int index) {
    return numberKey(index).caption;
}
constexpr std::string_view operatorCaption(int index) {
    return operatorKey(index).caption;
}
constexpr Operation operatorMeaning(int index) {
    return operatorKey(index).operation;
}

// The key that a typed character presses (digits, "." or "," for the point, "*" or "x" for
// times, "e" and "l" for the conversions), or nullptr; every window's keyboard follows it.
const KeyInfo* keyForTyped(char32_t typed);

// The key with this caption, or nullptr.
const KeyInfo* findKey(std::string_view caption);
// The key with this action and index, or nullptr.
const KeyInfo* findKey(KeyAction action, int index);

// The keyboard's keys that type no character, as every window names them.
enum class NamedKey { None, Enter, Escape, Delete, Backspace };

// What a key typed in the calculator's window does; the same in every window.
enum class KeyboardAction { None, Press, Backspace, Copy, Paste, ToggleTape, OpenPicture };
struct KeyboardCommand {
    KeyboardAction action = KeyboardAction::None;
    const KeyInfo* key = nullptr; // the key that Press presses

    friend bool operator==(const KeyboardCommand&, const KeyboardCommand&) = default;
};

// A key typed with its character (0 for none) and whether Control (or Alt) was held; onPicture
// when the home-page picture has the focus, where Enter opens it as Space does. The window
// handles the key itself when the command is None (Tab, Space on the focused key).
KeyboardCommand keyboardCommand(NamedKey named, char32_t typed, bool control, bool onPicture);
