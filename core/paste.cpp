// SPDX-License-Identifier: GPL-3.0-or-later
#include "paste.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

// Characters people type or copy in place of a region's group separator: any blank where the
// region groups with a blank, and the ASCII apostrophe where it groups with U+2019 (de_CH).
constexpr std::string_view GroupBlanks[] = {" ", "\u00A0", "\u202F"};
constexpr std::string_view GroupApostrophes[] = {"'", "\u2019"};

std::span<const std::string_view> groupAlternatives(const NumberText& region) {
    using Kind = std::span<const std::string_view>;
    for (const Kind kind : {Kind(GroupBlanks), Kind(GroupApostrophes)})
        if (std::ranges::find(kind, region.groupSeparator()) != kind.end())
            return kind;
    return {};
}

// Every mark, longest first, so that "LuxF" is not taken for "L." nor "IR£" cut short.
const std::vector<Currency>& pasteMarks() {
    static const std::vector<Currency> marks = [] {
        std::vector<Currency> made{Currency::EUR};
        for (const CurrencyInfo& info : CurrencyTable)
            made.push_back(info.currency);
        std::ranges::stable_sort(made, [](Currency a, Currency b) {
            return currencyPrefix(a).size() > currencyPrefix(b).size();
        });
        return made;
    }();
    return marks;
}

} // namespace

std::optional<TypedNumber> readPasted(const NumberText& region, std::string_view text) {
    if (text.size() > MostPastedBytes)
        return std::nullopt;
    text = NumberText::trimmed(text);
    // The conversion line's currency marks, and documents' habit of writing them after the amount:
    // "€ 12.50", "€12.50", "12,50 €", "L. 1.936", "1.936 L.", "DM 12,50".
    for (const Currency currency : pasteMarks()) {
        const std::string_view mark = NumberText::trimmed(currencyPrefix(currency));
        if (text.starts_with(mark)) {
            text = NumberText::trimmed(text.substr(mark.size()));
            break;
        }
        if (text.ends_with(mark)) {
            text = NumberText::trimmed(text.substr(0, text.size() - mark.size()));
            break;
        }
    }
    const std::span<const std::string_view> alternatives = groupAlternatives(region);
    if (alternatives.empty())
        return region.readTyped(text);
    std::string grouped;
    grouped.reserve(text.size());
    while (!text.empty()) {
        const auto other = std::ranges::find_if(
            alternatives, [text](std::string_view b) { return text.starts_with(b); });
        if (other != alternatives.end()) {
            grouped += region.groupSeparator();
            text.remove_prefix(other->size());
        } else {
            grouped += text.front();
            text.remove_prefix(1);
        }
    }
    return region.readTyped(grouped);
}

bool pasteNumber(Keypad& keypad, std::string_view text) {
    const std::optional<TypedNumber> number = readPasted(keypad.numberText(), text);
    if (!number)
        return false;
    keypad.enterNumber(*number);
    return true;
}
