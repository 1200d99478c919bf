// SPDX-License-Identifier: GPL-3.0-or-later
#include "region.h"

#include <algorithm>

DigitGrouping windowsGrouping(std::string_view setting) {
    DigitGrouping grouping{{}, false};
    for (bool more = true; more;) {
        const std::size_t end = std::min(setting.find(';'), setting.size());
        std::size_t size = 0;
        for (char c : setting.substr(0, end)) // a group wider than any number is as good as none
            if (c >= '0' && c <= '9')
                size = std::min<std::size_t>(size * 10 + static_cast<std::size_t>(c - '0'), 9999);
        if (size == 0) { // the 0 that repeats the size before it
            grouping.lastRepeats = !grouping.sizes.empty();
            break;
        }
        grouping.sizes.push_back(size);
        more = end < setting.size();
        setting.remove_prefix(std::min(end + 1, setting.size()));
    }
    return grouping;
}
