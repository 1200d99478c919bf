// SPDX-License-Identifier: GPL-3.0-or-later
#include "paste.h"

#include <algorithm>

namespace {

// Blanks people type or copy between digit groups, in regions that group with a blank.
constexpr std::string_view GroupBlanks[] = {" ", "\u00A0", "\u202F"};

// True when the region's group separator is one of the blanks above, so blanks in pasted text can
// stand for grouping.
bool groupsWithBlank(const NumberText& region) {
    for (std::string_view blank : GroupBlanks)
        if (region.groupSeparator() == blank)
            return true;
    return false;
}

} // namespace

// Drops surrounding blanks and one currency mark. In regions that group with a blank, it turns
// every kind of blank into the region's own separator before the region reads the text. For
// example, "1 234" with a plain space becomes "1", the region's separator, then "234".
std::optional<TypedNumber> readPasted(const NumberText& region, std::string_view text) {
    text = NumberText::trimmed(text);
    // The conversion line's currency marks, and documents' habit of writing them after the amount:
    // "€ 12.50", "€12.50", "12,50 €", "L. 1.936", "1.936 L.".
    for (std::string_view prefix : {EuroPrefix, LirePrefix}) {
        // Each prefix is trimmed to its bare mark, so "€12.50" and "€ 12.50" both match. The loop
        // stops at the first match, so only one mark, at one end, is removed.
        const std::string_view mark = NumberText::trimmed(prefix);
        if (text.starts_with(mark)) {
            text = NumberText::trimmed(text.substr(mark.size()));
            break;
        }
        if (text.ends_with(mark)) {
            text = NumberText::trimmed(text.substr(0, text.size() - mark.size()));
            break;
        }
    }
    if (!groupsWithBlank(region))
        return region.readTyped(text);
    std::string grouped;
    grouped.reserve(text.size());
    // A blank may span several UTF-8 bytes, so it is matched whole before any single byte is
    // copied through.
    while (!text.empty()) {
        const auto* blank = std::ranges::find_if(
            GroupBlanks, [text](std::string_view b) { return text.starts_with(b); });
        if (blank != std::end(GroupBlanks)) {
            grouped += region.groupSeparator();
            text.remove_prefix(blank->size());
        } else {
            grouped += text.front();
            text.remove_prefix(1);
        }
    }
    return region.readTyped(grouped);
}

// Returns false and leaves the keypad unchanged when the text reads as no number.
bool pasteNumber(Keypad& keypad, std::string_view text) {
    const std::optional<TypedNumber> number = readPasted(keypad.numberText(), text);
    if (!number)
        return false;
    keypad.enterNumber(*number);
    return true;
}
