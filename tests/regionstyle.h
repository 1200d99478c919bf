// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "region.h"

#include <cctype>
#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

// A test region with its separators and grouping written out by hand, so that expected texts
// can be given once in en_US style and checked in every region without asking the code under
// test how the region writes numbers.
struct RegionStyle {
    const char* locale;
    std::string decimal;
    std::string group;
    std::size_t higherGroups; // digits in each group above the lowest three
    std::size_t groupFrom;    // fewest integer digits that get grouped

    friend void PrintTo(const RegionStyle& region, std::ostream* out) { *out << region.locale; }
};

inline const RegionStyle TestRegions[] = {
    {"en_US", ".", ",", 3, 4},      {"it_IT", ",", ".", 3, 4}, {"de_CH", ".", "\u2019", 3, 4},
    {"fr_FR", ",", "\u202F", 3, 4}, {"es_ES", ",", ".", 3, 5}, {"hi_IN", ".", ",", 2, 4},
};

// The test region as the core takes it, made by hand: no platform is asked.
inline Region handMadeRegion(const RegionStyle& style) {
    Region region;
    region.name = style.locale;
    region.decimalSeparator = style.decimal;
    region.groupSeparator = style.group;
    region.grouping.sizes = {3};
    if (style.higherGroups != 3)
        region.grouping.sizes.push_back(style.higherGroups);
    region.minimumGrouping = style.groupFrom;
    return region;
}

// The hand-made test region of that name.
inline Region handMadeRegion(std::string_view locale) {
    for (const RegionStyle& style : TestRegions)
        if (style.locale == locale)
            return handMadeRegion(style);
    throw std::invalid_argument("no test region " + std::string(locale));
}

// Marks the conversion line's design-time text, which is the same in every region.
inline constexpr std::string_view DesignTime = "<design>";

// An en_US-style text ("1,936.5", "€ 0.01", "L. -387", "1E+20") in the region's style. Commas
// mark a grouped number, which is regrouped by the region's rule.
inline std::string regional(std::string_view text, const RegionStyle& region) {
    if (text == DesignTime)
        return "0.";
    std::string out;
    for (std::string_view prefix : {std::string_view("\u20AC "), std::string_view("L. ")}) {
        if (text.starts_with(prefix)) {
            out = prefix;
            text.remove_prefix(prefix.size());
        }
    }
    if (text.starts_with('-')) {
        out += '-';
        text.remove_prefix(1);
    }
    const bool grouped = text.find(',') != std::string_view::npos;
    std::string whole;
    std::size_t i = 0;
    for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == ',');
         ++i)
        if (text[i] != ',')
            whole += text[i];
    for (std::size_t d = 0; d < whole.size(); ++d) {
        const std::size_t right = whole.size() - d;
        if (grouped && d > 0 && whole.size() >= region.groupFrom && right >= 3 &&
            (right - 3) % region.higherGroups == 0)
            out += region.group;
        out += whole[d];
    }
    for (; i < text.size(); ++i)
        out += text[i] == '.' ? region.decimal : std::string(1, text[i]);
    return out;
}
