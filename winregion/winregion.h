// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "region.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Regions as Windows knows them (GetLocaleInfoEx), for the front ends on Windows.

// How a Windows locale writes numbers; the user's own settings when name is
// LOCALE_NAME_USER_DEFAULT (a null pointer). A named locale is that locale's own defaults, even
// when it is the user's: the changes made in the Control Panel belong to the user's settings.
Region regionOf(const wchar_t* localeName);
// The user's regional settings, with their changes in the Control Panel.
Region systemRegion();
// A region by name: ll_CC, ll_Ssss_CC, ll-CC, C or POSIX, with an optional ".codeset" and
// "@modifier" as in LANG ("it_IT.UTF-8"). Nothing when the name has another form or is not one
// Windows knows exactly as written.
std::optional<Region> regionNamed(std::string_view name);
// Names of every region Windows knows, each accepted by regionNamed().
std::vector<std::string> knownRegionNames();

// Text between UTF-16, as Windows speaks, and UTF-8, as the core does.
std::string toUtf8(std::wstring_view text);
std::wstring fromUtf8(std::string_view text);
