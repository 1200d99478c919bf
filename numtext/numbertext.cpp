// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbertext.h"

#include <algorithm>

NumberText::NumberText(Region region) : region_(std::move(region)) {}

std::string NumberText::groupDigits(std::string_view whole) const {
    const std::string& group = region_.groupSeparator;
    const std::vector<std::size_t>& sizes = region_.grouping.sizes;
    if (group.empty() || sizes.empty() || whole.size() < region_.minimumGrouping)
        return std::string(whole);
    // Written backwards from the last digit, group by group, then turned round.
    std::string text;
    text.reserve(whole.size() + whole.size() / 2 * group.size());
    std::size_t next = 0;        // the group being filled
    std::size_t size = sizes[0]; // its size; 0 once groups have ended
    std::size_t filled = 0;      // its digits so far
    for (auto digit = whole.rbegin(); digit != whole.rend(); ++digit) {
        if (size != 0 && filled == size) {
            text.append(group.rbegin(), group.rend());
            ++next;
            size = next < sizes.size()            ? sizes[next]
                   : region_.grouping.lastRepeats ? sizes.back()
                                                  : 0;
            filled = 0;
        }
        text += *digit;
        ++filled;
    }
    std::ranges::reverse(text);
    return text;
}
