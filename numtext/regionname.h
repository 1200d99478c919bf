// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A region's name as users write it, taken apart: ll_CC, ll_Ssss_CC, or BCP 47's ll-CC and
// ll-Ssss-CC, with an optional ".codeset" and "@modifier" as in LANG ("it_IT.UTF-8"); or C and
// POSIX. Each platform then looks the parts up in its own region data.
struct RegionName {
    bool plain = false; // C or POSIX
    std::string language, script, territory;
};

// Nothing when the name has another form.
std::optional<RegionName> parseRegionName(std::string_view name);
