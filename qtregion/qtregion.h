// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "region.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLocale;

// Regions as Qt knows them, for the front ends on Linux.

// How a Qt locale writes numbers.
Region regionOf(const QLocale& locale);
// The region of the user's settings (LC_ALL, LC_NUMERIC, LANG).
Region systemRegion();
// A region by name: ll_CC, ll_Ssss_CC, ll-CC, C or POSIX, with an optional ".codeset" and
// "@modifier" as in LANG ("it_IT.UTF-8"). Nothing when the name has another form or is not one
// Qt knows exactly as written.
std::optional<Region> regionNamed(std::string_view name);
// Names of every region Qt knows, each accepted by regionNamed().
std::vector<std::string> knownRegionNames();
