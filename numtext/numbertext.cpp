// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbertext.h"

NumberText::NumberText(Region region) : region_(std::move(region)) {}

std::string NumberText::groupDigits(std::string_view whole) const {
    const std::string& group = region_.groupSeparator;
    if (group.empty() || whole.size() < region_.minimumGrouping)
        return std::string(whole);
    std::string text;
    text.reserve(whole.size() + whole.size() / 2 * group.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const std::size_t right = whole.size() - i; // digits from here to the end
        if (i > 0 && right >= region_.primaryGroup &&
            (right - region_.primaryGroup) % region_.secondaryGroup == 0)
            text += group;
        text += whole[i];
    }
    return text;
}
