// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keytable.h"

#include <array>

// Marks the words that each front end translates; Qt's lupdate reads the marker from this file,
// and the Windows build takes the same words into its string tables.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

enum class ControlKind { Label, Picture, Key };

// One control of the window: where it stands, in twips (15 to a pixel at 96 dpi), its place in
// the tab order, and for a key the action it runs; its caption comes from the key table.
struct ControlInfo {
    const char* name;
    ControlKind kind;
    KeyAction action; // keys only
    int index;        // keys only
    int left, top, width, height;
    int tab;
    const char* accessibleName; // a screen reader's name, translated where marked
};

inline constexpr int TwipsPerPixel = 15;
inline constexpr int ClientWidthTwips = 3180;
inline constexpr int ClientHeightTwips = 3915;

// clang-format off
inline constexpr std::array<ControlInfo, 24> ControlTable{{
    {"Readout",     ControlKind::Label,   KeyAction::Digit,      0,   90,   45, 3000, 375, 19, QT_TRANSLATE_NOOP("Calculator", "Readout")},
    {"Picture1",    ControlKind::Picture, KeyAction::Digit,      0, 1350,  450,  465, 465, 23, QT_TRANSLATE_NOOP("Calculator", "Home page")},
    {"Command1",    ControlKind::Key,     KeyAction::ToEuro,     0,   90,  540, 1185, 330, 21, QT_TRANSLATE_NOOP("Calculator", "Convert lire to euro")},
    {"Command2",    ControlKind::Key,     KeyAction::ToLire,     0, 1890,  540, 1185, 330, 22, QT_TRANSLATE_NOOP("Calculator", "Convert euro to lire")},
    {"Label1",      ControlKind::Label,   KeyAction::Digit,      0,   90,  945, 2985, 375, 20, QT_TRANSLATE_NOOP("Calculator", "Converted amount")},
    {"Number(7)",   ControlKind::Key,     KeyAction::Digit,      7,   75, 1545,  480, 480,  7, "7"},
    {"Number(8)",   ControlKind::Key,     KeyAction::Digit,      8,  675, 1545,  480, 480,  8, "8"},
    {"Number(9)",   ControlKind::Key,     KeyAction::Digit,      9, 1275, 1545,  480, 480,  9, "9"},
    {"Cancel",      ControlKind::Key,     KeyAction::ClearAll,   0, 1995, 1545,  480, 480, 10, QT_TRANSLATE_NOOP("Calculator", "Clear")},
    {"CancelEntry", ControlKind::Key,     KeyAction::ClearEntry, 0, 2595, 1545,  480, 480, 11, QT_TRANSLATE_NOOP("Calculator", "Clear entry")},
    {"Number(4)",   ControlKind::Key,     KeyAction::Digit,      4,   75, 2145,  480, 480,  4, "4"},
    {"Number(5)",   ControlKind::Key,     KeyAction::Digit,      5,  675, 2145,  480, 480,  5, "5"},
    {"Number(6)",   ControlKind::Key,     KeyAction::Digit,      6, 1275, 2145,  480, 480,  6, "6"},
    {"Operator(1)", ControlKind::Key,     KeyAction::Operator,   1, 1995, 2145,  480, 480, 12, QT_TRANSLATE_NOOP("Calculator", "Plus")},
    {"Operator(3)", ControlKind::Key,     KeyAction::Operator,   3, 2595, 2145,  480, 480, 13, QT_TRANSLATE_NOOP("Calculator", "Minus")},
    {"Number(1)",   ControlKind::Key,     KeyAction::Digit,      1,   75, 2745,  480, 480,  1, "1"},
    {"Number(2)",   ControlKind::Key,     KeyAction::Digit,      2,  675, 2745,  480, 480,  2, "2"},
    {"Number(3)",   ControlKind::Key,     KeyAction::Digit,      3, 1275, 2745,  480, 480,  3, "3"},
    {"Operator(2)", ControlKind::Key,     KeyAction::Operator,   2, 1995, 2745,  480, 480, 14, QT_TRANSLATE_NOOP("Calculator", "Times")},
    {"Operator(0)", ControlKind::Key,     KeyAction::Operator,   0, 2595, 2745,  480, 480, 15, QT_TRANSLATE_NOOP("Calculator", "Divided by")},
    {"Number(0)",   ControlKind::Key,     KeyAction::Digit,      0,   75, 3345, 1080, 480,  0, "0"},
    {"Decimal",     ControlKind::Key,     KeyAction::Decimal,    0, 1275, 3345,  480, 480, 18, QT_TRANSLATE_NOOP("Calculator", "Decimal point")},
    {"Operator(4)", ControlKind::Key,     KeyAction::Operator,   4, 1995, 3345,  480, 480, 16, QT_TRANSLATE_NOOP("Calculator", "Equals")},
    {"Percent",     ControlKind::Key,     KeyAction::Percent,    0, 2595, 3345,  480, 480, 17, QT_TRANSLATE_NOOP("Calculator", "Percent")},
}};
// clang-format on
