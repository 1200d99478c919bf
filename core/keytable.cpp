// SPDX-License-Identifier: GPL-3.0-or-later
#include "keytable.h"

#include <algorithm>

static_assert(std::ranges::all_of(std::array{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, [](int i) {
    return numberKey(i).action == KeyAction::Digit && numberKey(i).index == i;
}));
static_assert(std::ranges::all_of(std::array{0, 1, 2, 3, 4}, [](int i) {
    return operatorKey(i).action == KeyAction::Operator && operatorKey(i).index == i;
}));
static_assert(operatorCaption(EqualsKey) == "=" && operatorMeaning(EqualsKey) == Operation::Equals);

const KeyInfo* findKey(std::string_view caption) {
    const auto* key = std::ranges::find(KeyTable, caption, &KeyInfo::caption);
    return key == KeyTable.end() ? nullptr : key;
}

const KeyInfo* findKey(KeyAction action, int index) {
    const auto* key = std::ranges::find_if(
        KeyTable, [&](const KeyInfo& k) { return k.action == action && k.index == index; });
    return key == KeyTable.end() ? nullptr : key;
}
